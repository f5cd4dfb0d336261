// The signed-in user's to-dos, notes, countdowns, goals and reviews, offline first: every change
// applies at once to the local copy (kept in local storage per user) and is queued for the cloud,
// which gets the queue in order, one change at a time.
import { create } from "zustand";
import { listGoals, listReviews, type Goal, type Review } from "@/chat/goalCommands";
import {
  loadCountdowns,
  loadMemos,
  type CalendarCountdown,
  type Memo,
  type MemoKind,
} from "@/memo/memoCommands";
import { mergeFirstPage, mergeServerItems, pendingIds } from "@/memo/work/merge";
import { ChangeRefused, sendOutboxOp, type SendResult } from "@/memo/work/sendOutboxOp";
import { isTmpId, newTmpId } from "@/memo/work/tmpId";
import {
  emptyWorkData,
  memoCollection,
  memoListKey,
  type Collection,
  type Entity,
  type OpKind,
  type WorkData,
  type WorkOp,
} from "@/memo/work/types";
import {
  appendRejected,
  readRejected,
  readWorkData,
  saveOutbox,
  writeCollection,
  type Loaded,
} from "@/memo/work/workStorage";

type Hydrated = Loaded["had"];
type ListKey = "goals" | "memosTodo" | "memosNote" | "countdowns" | "reviews";
type AnyRecord = { id: string; updatedAt?: string };

export type CreateMemoInput = Pick<Memo, "uid" | "content" | "dueDate" | "goalId"> & { kind: MemoKind };
export type CreateCountdownInput = Pick<CalendarCountdown, "uid" | "title" | "targetDate" | "category" | "recurrence" | "rule">;
export type CreateGoalInput = Pick<Goal, "uid" | "title" | "keyResults" | "periodType" | "deadline" | "sortOrder">;
export type CreateReviewInput = Pick<Review, "uid" | "goalId" | "periodType" | "periodStart" | "periodEnd" | "content">;

export type WorkState = WorkData & {
  uid: string | null;
  hydrate(uid: string): Hydrated;
  syncMemos(uid: string, kind: MemoKind): Promise<void>;
  appendMemos(uid: string, kind: MemoKind, offset: number): Promise<void>;
  syncCountdowns(uid: string): Promise<void>;
  syncGoals(uid: string): Promise<void>;
  syncReviews(uid: string): Promise<void>;
  enqueueCreateMemo(input: CreateMemoInput): Memo;
  enqueueUpdateMemo(uid: string, kind: MemoKind, id: string, patch: Partial<Memo>): void;
  enqueueDeleteMemo(uid: string, kind: MemoKind, id: string): void;
  enqueueCreateCountdown(input: CreateCountdownInput): CalendarCountdown;
  enqueueUpdateCountdown(uid: string, id: string, patch: Partial<CalendarCountdown>): void;
  enqueueDeleteCountdown(uid: string, id: string): void;
  enqueueCreateGoal(input: CreateGoalInput): Goal;
  enqueueUpdateGoal(uid: string, id: string, patch: Partial<Goal>): void;
  enqueueDeleteGoal(uid: string, id: string): void;
  enqueueCreateReview(input: CreateReviewInput): Review;
  enqueueUpdateReview(uid: string, id: string, patch: Partial<Review>): void;
  replaceTmpId(tmpId: string, cloudId: string): void;
  flushOutbox(): Promise<void>;
  isPending(id: string): boolean;
};

/** Codes the cloud answers for a change that may pass later; any other code refuses it for good. */
const RETRYABLE_CODES = new Set(["NEED_LOGIN", "RATE_LIMIT", "UNKNOWN"]);

const nowIso = () => new Date().toISOString();

const listOf: Record<Exclude<Entity, "memo">, { list: ListKey; collection: Collection }> = {
  goal: { list: "goals", collection: "goals" },
  countdown: { list: "countdowns", collection: "countdowns" },
  review: { list: "reviews", collection: "reviews" },
};

/** The collections whose stored record carries an entity's tombstones. */
const tombstoneCollections = (entity: Entity): Collection[] =>
  entity === "memo" ? ["memos.todo", "memos.note"] : [listOf[entity].collection];

function dataOf(state: WorkState): WorkData {
  const { goals, memosTodo, memosNote, countdowns, reviews, tombstones, memoHasMore, memoFirstPageIds, outbox } = state;
  return { goals, memosTodo, memosNote, countdowns, reviews, tombstones, memoHasMore, memoFirstPageIds, outbox };
}

type Change = { data: WorkData; touched: readonly Collection[]; outbox?: boolean };

/**
 * Applies a change to one user's records: the loaded state when that user is loaded, else what is
 * stored for them. The touched records are written before the state is replaced.
 */
function change(uid: string, apply: (data: WorkData) => Change | null): void {
  const loaded = workStore.getState().uid === uid;
  const base = loaded ? dataOf(workStore.getState()) : readWorkData(uid).data;
  const result = apply(base);
  if (!result) return;
  for (const collection of result.touched) writeCollection(uid, result.data, collection);
  if (result.outbox) saveOutbox(uid, base.outbox, result.data.outbox);
  if (loaded) workStore.setState(result.data);
}

function appendOp(
  outbox: readonly WorkOp[],
  uid: string,
  entity: Entity,
  op: OpKind,
  recordId: string,
  payload: Record<string, unknown>,
): WorkOp[] {
  return [...outbox, { id: newTmpId(), createdAt: nowIso(), uid, entity, op, recordId, payload }];
}

const getList = (data: WorkData, list: ListKey) => data[list] as AnyRecord[];

function createRecord(
  uid: string,
  entity: Entity,
  where: { list: ListKey; collection: Collection },
  record: AnyRecord,
  payload: Record<string, unknown>,
  atFront: boolean,
): void {
  change(uid, (d) => {
    const list = getList(d, where.list);
    return {
      data: {
        ...d,
        [where.list]: atFront ? [record, ...list] : [...list, record],
        outbox: appendOp(d.outbox, uid, entity, "create", record.id, payload),
      },
      touched: [where.collection],
      outbox: true,
    };
  });
  void workStore.getState().flushOutbox();
}

function updateRecord(
  uid: string,
  entity: Entity,
  where: { list: ListKey; collection: Collection },
  id: string,
  patch: Record<string, unknown>,
  payload: Record<string, unknown>,
): void {
  const updatedAt = nowIso();
  change(uid, (d) => ({
    data: {
      ...d,
      [where.list]: getList(d, where.list).map((r) => (r.id === id ? { ...r, ...patch, updatedAt } : r)),
      outbox: appendOp(d.outbox, uid, entity, "update", id, payload),
    },
    touched: [where.collection],
    outbox: true,
  }));
  void workStore.getState().flushOutbox();
}

function deleteRecord(
  uid: string,
  entity: Entity,
  where: { list: ListKey; collection: Collection },
  id: string,
  payload: Record<string, unknown>,
): void {
  const temporary = isTmpId(id);
  change(uid, (d) => {
    const data: WorkData = {
      ...d,
      tombstones: { ...d.tombstones, [entity]: { ...d.tombstones[entity], [id]: nowIso() } },
      [where.list]: getList(d, where.list).filter((r) => r.id !== id),
    };
    // A record the cloud never got leaves no trace there: its queued changes go with it.
    data.outbox = temporary
      ? d.outbox.filter((op) => op.recordId !== id)
      : appendOp(d.outbox, uid, entity, "delete", id, payload);
    const touched = entity === "memo" ? tombstoneCollections("memo") : [where.collection];
    return { data, touched, outbox: true };
  });
  if (!temporary) void workStore.getState().flushOutbox();
}

const memoWhere = (kind: MemoKind) => ({ list: memoListKey(kind) as ListKey, collection: memoCollection(kind) });

const collectionOf: Record<ListKey, Collection> = {
  goals: "goals",
  memosTodo: "memos.todo",
  memosNote: "memos.note",
  countdowns: "countdowns",
  reviews: "reviews",
};

/** The collections whose list is another list in `after` than in `before`. */
const changedCollections = (before: WorkData, after: WorkData): Collection[] =>
  (Object.keys(collectionOf) as ListKey[]).filter((list) => before[list] !== after[list]).map((list) => collectionOf[list]);

/** Gives a record its cloud id everywhere; a record that already had that id merges with it. */
function renameRecord(d: WorkData, tmpId: string, cloudId: string): WorkData {
  const rename = <T extends AnyRecord>(list: T[]): T[] => {
    if (!list.some((r) => r.id === tmpId)) return list;
    const seen = new Set<string>();
    const out: T[] = [];
    for (const record of list) {
      const next = record.id === tmpId ? { ...record, id: cloudId } : record;
      if (seen.has(next.id)) continue;
      seen.add(next.id);
      out.push(next);
    }
    return out;
  };
  return {
    ...d,
    goals: rename(d.goals),
    memosTodo: rename(d.memosTodo),
    memosNote: rename(d.memosNote),
    countdowns: rename(d.countdowns),
    reviews: rename(d.reviews),
    outbox: d.outbox.map((op) => (op.recordId === tmpId ? { ...op, recordId: cloudId } : op)),
  };
}

type RenameListener = (tmpId: string, cloudId: string) => void;
const renameListeners = new Set<RenameListener>();

/** Hears each temporary id of the loaded user that took its cloud id (screens keep their edits). */
export function onTmpIdReplaced(listener: RenameListener): () => void {
  renameListeners.add(listener);
  return () => renameListeners.delete(listener);
}

function renameLoaded(uid: string, apply: (d: WorkData) => Change | null, tmpId: string, cloudId: string): void {
  let renamed = false;
  change(uid, (d) => {
    const result = apply(d);
    renamed = result !== null && workStore.getState().uid === uid;
    return result;
  });
  if (renamed && cloudId) renameListeners.forEach((listener) => listener(tmpId, cloudId));
}

/** Takes a sent change off the queue and applies what the cloud answered. */
function finishSent(uid: string, sent: WorkOp, result: SendResult): void {
  const cloudId = result.createdId ?? "";
  renameLoaded(uid, (d) => {
    let data = d;
    const touched = new Set<Collection>();
    if (sent.op === "create" && cloudId) {
      const stillQueued = d.outbox.some((op) => op.id === sent.id);
      const tombstones = d.tombstones[sent.entity];
      if (!stillQueued && Object.hasOwn(tombstones, sent.recordId)) {
        // Deleted while its creation was in flight: delete what the cloud just made, too.
        data = { ...d, tombstones: { ...d.tombstones, [sent.entity]: { ...tombstones, [cloudId]: nowIso() } } };
        if (sent.entity !== "review") {
          const payload = sent.entity === "memo" ? { kind: sent.payload?.kind } : {};
          data.outbox = appendOp(data.outbox, uid, sent.entity, "delete", cloudId, payload);
        }
        tombstoneCollections(sent.entity).forEach((c) => touched.add(c));
      } else {
        data = renameRecord(d, sent.recordId, cloudId);
        changedCollections(d, data).forEach((c) => touched.add(c));
      }
    }
    data = { ...data, outbox: data.outbox.filter((op) => op.id !== sent.id) };
    return { data, touched: [...touched], outbox: true };
  }, sent.recordId, cloudId);
}

function refusalOf(failure: unknown): string | null {
  if (failure instanceof ChangeRefused) return failure.message;
  if (typeof failure !== "string") return null;
  const code = /^\[([A-Z_]+)\]/.exec(failure)?.[1];
  return code && !RETRYABLE_CODES.has(code) ? failure : null;
}

/** Whether a change waits on a creation that was set aside, and so can never go out. */
function creationSetAside(uid: string, op: WorkOp): boolean {
  if (op.op === "create" || !isTmpId(String(op.recordId))) return false;
  return readRejected(uid).some((r) => r.op === "create" && r.recordId === op.recordId);
}

/** Moves a refused change (a refused creation with its record's later changes) out of the queue. */
function setAside(uid: string, refused: WorkOp, error: string): void {
  console.warn(`[workStore] change set aside: ${refused.entity} ${refused.op} ${refused.recordId}: ${error}`);
  const follows = (op: WorkOp) =>
    op.id === refused.id || (refused.op === "create" && op.recordId === refused.recordId);
  const rejectedAt = nowIso();
  change(uid, (d) => {
    appendRejected(
      uid,
      d.outbox.filter(follows).map((op) => ({ ...op, error, rejectedAt })),
    );
    return { data: { ...d, outbox: d.outbox.filter((op) => !follows(op)) }, touched: [], outbox: true };
  });
}

async function drainOutbox(): Promise<void> {
  const uid = workStore.getState().uid;
  if (!uid) return;
  while (workStore.getState().uid === uid) {
    const head = workStore.getState().outbox[0];
    if (!head || head.uid !== uid) return;
    if (creationSetAside(uid, head)) {
      setAside(uid, head, "its creation was set aside");
      continue;
    }
    let result: SendResult;
    try {
      result = await sendOutboxOp(head);
    } catch (failure) {
      const refusal = refusalOf(failure);
      if (refusal === null) return;
      setAside(uid, head, refusal);
      continue;
    }
    finishSent(uid, head, result);
  }
}

let drainChain: Promise<void> = Promise.resolve();
let onlineListening = false;

function listenOnline(): void {
  if (onlineListening || typeof window === "undefined") return;
  onlineListening = true;
  window.addEventListener("online", () => {
    if (workStore.getState().uid) void workStore.getState().flushOutbox();
  });
}

function hadOf(d: WorkData): Hydrated {
  return {
    hadGoals: d.goals.length > 0,
    hadMemos: d.memosTodo.length > 0 || d.memosNote.length > 0,
    hadCountdowns: d.countdowns.length > 0,
    hadReviews: d.reviews.length > 0,
  };
}

/** Reads a whole list from the cloud and merges it in. */
async function syncList(
  uid: string,
  entity: Exclude<Entity, "memo">,
  read: (uid: string) => Promise<{ items?: AnyRecord[] }>,
): Promise<void> {
  const answer = await read(uid);
  const where = listOf[entity];
  change(uid, (d) => ({
    data: {
      ...d,
      [where.list]: mergeServerItems(getList(d, where.list), answer?.items ?? [], pendingIds(d.outbox), d.tombstones[entity]),
    },
    touched: [where.collection],
  }));
}

export const workStore = create<WorkState>()((_set, get) => ({
  uid: null,
  ...emptyWorkData(),

  hydrate(uid) {
    listenOnline();
    const state = get();
    // The loaded user's state is already current (and may hold changes storage refused).
    if (state.uid === uid) return hadOf(dataOf(state));
    const { data, had } = readWorkData(uid);
    workStore.setState({ uid, ...data });
    return had;
  },

  async syncMemos(uid, kind) {
    const answer = await loadMemos(uid, 0, kind);
    const items = answer?.items ?? [];
    const list = memoListKey(kind);
    change(uid, (d) => ({
      data: {
        ...d,
        [list]: mergeFirstPage(d[list], items, d.memoFirstPageIds[kind], pendingIds(d.outbox), d.tombstones.memo),
        memoFirstPageIds: { ...d.memoFirstPageIds, [kind]: items.map((m) => m.id) },
        memoHasMore: { ...d.memoHasMore, [kind]: answer?.hasMore === true },
      },
      touched: [memoCollection(kind)],
    }));
  },

  async appendMemos(uid, kind, offset) {
    const answer = await loadMemos(uid, offset, kind);
    const list = memoListKey(kind);
    change(uid, (d) => ({
      data: {
        ...d,
        [list]: mergeServerItems(d[list], answer?.items ?? [], pendingIds(d.outbox), d.tombstones.memo),
        memoHasMore: { ...d.memoHasMore, [kind]: answer?.hasMore === true },
      },
      touched: [memoCollection(kind)],
    }));
  },

  syncCountdowns: (uid) => syncList(uid, "countdown", loadCountdowns),
  syncGoals: (uid) => syncList(uid, "goal", listGoals),
  syncReviews: (uid) => syncList(uid, "review", listReviews),

  enqueueCreateMemo({ uid, content, kind, dueDate, goalId }) {
    const now = nowIso();
    const memo: Memo = {
      id: newTmpId(),
      uid,
      content,
      isTodo: kind === "todo",
      isDone: false,
      intentType: kind,
      intentTags: [],
      aiProcessedAt: null,
      dueDate,
      goalId,
      createdAt: now,
      updatedAt: now,
    };
    createRecord(uid, "memo", memoWhere(kind), memo, { content, intentType: kind, dueDate, goalId, kind }, true);
    return memo;
  },
  enqueueUpdateMemo(uid, kind, id, patch) {
    updateRecord(uid, "memo", memoWhere(kind), id, patch, { ...patch, kind });
  },
  enqueueDeleteMemo(uid, kind, id) {
    deleteRecord(uid, "memo", memoWhere(kind), id, { kind });
  },

  enqueueCreateCountdown({ uid, title, targetDate, category, recurrence, rule }) {
    const now = nowIso();
    const countdown: CalendarCountdown = {
      id: newTmpId(),
      uid,
      title,
      targetDate,
      category,
      recurrence,
      rule,
      notes: "",
      createdAt: now,
      updatedAt: now,
    };
    createRecord(uid, "countdown", listOf.countdown, countdown, { title, targetDate, category, recurrence, rule }, false);
    return countdown;
  },
  enqueueUpdateCountdown(uid, id, patch) {
    updateRecord(uid, "countdown", listOf.countdown, id, patch, patch);
  },
  enqueueDeleteCountdown(uid, id) {
    deleteRecord(uid, "countdown", listOf.countdown, id, {});
  },

  enqueueCreateGoal({ uid, title, keyResults, periodType, deadline, sortOrder }) {
    const now = nowIso();
    const goal: Goal = {
      id: newTmpId(),
      uid,
      title,
      keyResults,
      periodType,
      deadline,
      status: "active",
      sortOrder,
      matchConcepts: [],
      conceptsHash: null,
      conceptsAt: null,
      conceptsSource: null,
      createdAt: now,
      updatedAt: now,
    };
    createRecord(uid, "goal", listOf.goal, goal, { title, periodType, deadline, keyResults, sortOrder }, true);
    return goal;
  },
  enqueueUpdateGoal(uid, id, patch) {
    updateRecord(uid, "goal", listOf.goal, id, patch, patch);
  },
  enqueueDeleteGoal(uid, id) {
    deleteRecord(uid, "goal", listOf.goal, id, {});
  },

  enqueueCreateReview({ uid, goalId, periodType, periodStart, periodEnd, content }) {
    const now = nowIso();
    const review: Review = {
      id: newTmpId(),
      uid,
      goalId,
      periodType,
      periodStart,
      periodEnd,
      content,
      aiContent: null,
      aiPromptVersion: null,
      status: "draft",
      createdAt: now,
      updatedAt: now,
    };
    createRecord(uid, "review", listOf.review, review, { periodType, periodStart, periodEnd, content, goalId }, true);
    return review;
  },
  enqueueUpdateReview(uid, id, patch) {
    updateRecord(uid, "review", listOf.review, id, patch, patch);
  },

  replaceTmpId(tmpId, cloudId) {
    const uid = get().uid;
    if (!uid) return;
    renameLoaded(
      uid,
      (d) => {
        const data = renameRecord(d, tmpId, cloudId);
        return { data, touched: changedCollections(d, data), outbox: true };
      },
      tmpId,
      cloudId,
    );
  },

  flushOutbox() {
    drainChain = drainChain.then(drainOutbox).catch(() => {});
    return drainChain;
  },

  isPending(id) {
    return isTmpId(id) || get().outbox.some((op) => op.recordId === id);
  },
}));
