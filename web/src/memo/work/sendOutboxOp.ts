// Sends one queued change through the command wrappers.
import {
  createGoal,
  createReview,
  deleteGoal,
  updateGoal,
  updateReview,
  type GoalKeyResultInput,
} from "@/chat/goalCommands";
import { addCountdown, addMemo, editCountdown, editMemo, removeCountdown, removeMemo } from "@/memo/memoCommands";
import { isTmpId } from "@/memo/work/tmpId";
import type { WorkOp } from "@/memo/work/types";

/** A change the cloud will never take as it is: set aside instead of retried. */
export class ChangeRefused extends Error {}

/** What a sent change tells the store: the cloud's id of a record it created. */
export type SendResult = { createdId?: string };

type Payload = Record<string, unknown>;

const has = (payload: Payload, key: string) => Object.hasOwn(payload, key);
const text = (value: unknown) => (value === undefined || value === null ? "" : String(value));
const orNull = (value: unknown) => (value === undefined ? null : value);
const num = (value: unknown) => {
  const n = Number(value ?? 0);
  return Number.isFinite(n) ? n : 0;
};

/** The members of `keys` that the payload has, each passed through `as`. */
function givenOf(payload: Payload, keys: readonly string[], as: (key: string, value: unknown) => unknown = (_k, v) => v) {
  const out: Payload = {};
  for (const key of keys) if (has(payload, key)) out[key] = as(key, payload[key]);
  return out;
}

function waitForCreate(op: WorkOp): void {
  if (isTmpId(op.recordId)) throw new Error("wait_create");
}

/** The id of a created record, which the store can only use when the cloud really gave one. */
function createdId(record: { id?: unknown } | undefined): SendResult {
  const id = record?.id;
  if (typeof id !== "string" || id === "" || isTmpId(id)) throw new ChangeRefused("create answer without a usable id");
  return { createdId: id };
}

async function sendMemo(op: WorkOp): Promise<SendResult> {
  const { uid, recordId: id, payload } = op;
  switch (op.op) {
    case "create": {
      const answer = await addMemo({
        uid,
        content: text(payload.content),
        intentType: typeof payload.intentType === "string" ? payload.intentType : text(payload.kind) || "note",
        dueDate: orNull(payload.dueDate) as string | null,
        goalId: orNull(payload.goalId) as string | null,
      });
      return createdId(answer?.memo);
    }
    case "update": {
      waitForCreate(op);
      const clearable = (value: unknown) => (value === null ? "" : value);
      const patch = givenOf(payload, ["content", "isDone", "dueDate", "goalId"], (key, value) =>
        key === "content" ? text(value) : key === "isDone" ? Boolean(value) : clearable(value),
      );
      await editMemo({ uid, id, ...patch });
      return {};
    }
    case "delete":
      if (!isTmpId(id)) await removeMemo(id, uid);
      return {};
  }
}

async function sendCountdown(op: WorkOp): Promise<SendResult> {
  const { uid, recordId: id, payload } = op;
  switch (op.op) {
    case "create": {
      const answer = await addCountdown({
        uid,
        title: text(payload.title),
        targetDate: text(payload.targetDate),
        category: payload.category as string,
        recurrence: payload.recurrence as string | null | undefined,
        rule: payload.rule ?? {},
      });
      return createdId(answer?.item);
    }
    case "update": {
      waitForCreate(op);
      // The rule goes as it is; the others as texts.
      const patch = givenOf(payload, ["targetDate", "title", "notes", "category", "recurrence", "rule"], (key, value) =>
        key === "rule" ? value : text(value),
      );
      await editCountdown({ uid, id, ...patch });
      return {};
    }
    case "delete":
      if (!isTmpId(id)) await removeCountdown(id, uid);
      return {};
  }
}

async function sendGoal(op: WorkOp): Promise<SendResult> {
  const { uid, recordId: id, payload } = op;
  switch (op.op) {
    case "create": {
      const answer = await createGoal({
        uid,
        title: text(payload.title),
        periodType: payload.periodType as string | null | undefined,
        deadline: orNull(payload.deadline) as string | null,
        // Whatever the queue holds goes as it is: the command forwards key results unchecked.
        keyResults: (payload.keyResults ?? []) as GoalKeyResultInput[],
        sortOrder: num(payload.sortOrder),
      });
      return createdId(answer?.item);
    }
    case "update": {
      waitForCreate(op);
      const patch = givenOf(
        payload,
        ["title", "periodType", "deadline", "status", "keyResults", "sortOrder", "matchConcepts"],
        (key, value) => (key === "title" ? text(value) : key === "sortOrder" ? num(value) : value),
      );
      await updateGoal({ uid, id, ...patch });
      return {};
    }
    case "delete":
      if (!isTmpId(id)) await deleteGoal(id, uid);
      return {};
  }
}

async function sendReview(op: WorkOp): Promise<SendResult> {
  const { uid, recordId: id, payload } = op;
  if (op.op === "create") {
    const answer = await createReview({
      uid,
      periodType: payload.periodType as string,
      periodStart: text(payload.periodStart),
      periodEnd: text(payload.periodEnd),
      content: text(payload.content),
      goalId: orNull(payload.goalId) as string | null,
    });
    return createdId(answer?.item);
  }
  if (op.op === "update") {
    waitForCreate(op);
    const patch = givenOf(payload, ["content", "status", "goalId", "aiContent"], (key, value) =>
      key === "content" ? text(value) : value,
    );
    await updateReview({ uid, id, ...patch });
  }
  return {};
}

export async function sendOutboxOp(queued: WorkOp): Promise<SendResult> {
  // A damaged stored change still goes out in a form the wrappers can take.
  const payload = typeof queued.payload === "object" && queued.payload !== null ? queued.payload : {};
  const op = { ...queued, recordId: text(queued.recordId), payload };
  switch (op.entity) {
    case "memo":
      return sendMemo(op);
    case "countdown":
      return sendCountdown(op);
    case "goal":
      return sendGoal(op);
    case "review":
      return sendReview(op);
    default:
      return {};
  }
}
