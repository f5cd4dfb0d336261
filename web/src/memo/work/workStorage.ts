// The work store's local storage: one record per collection and the outbox, per user. Damaged
// values read as nothing stored; failed writes are dropped (the page keeps its state). The outbox
// and the changes set aside are stored lists that a change rewrites only in part (storedLog).
import { readStoredJson, writeStoredJson } from "@/shell/storage";
import { appendLog, readLog, saveLog } from "@/memo/work/storedLog";
import type { MemoKind } from "@/memo/memoCommands";
import {
  emptyWorkData,
  memoCollection,
  memoListKey,
  type Collection,
  type Entity,
  type TombstoneMap,
  type WorkData,
  type WorkOp,
} from "@/memo/work/types";

const PREFIX = "vantu.work";

export const workStorageKey = (uid: string, collection: Collection) => `${PREFIX}.${uid}.${collection}`;
export const outboxStorageKey = (uid: string) => `${PREFIX}.${uid}.outbox`;
/** Changes the cloud refused for good, kept aside with the reason. */
export const rejectedStorageKey = (uid: string) => `${PREFIX}.${uid}.outbox.rejected`;

export type StoredCollection = {
  savedAt: number;
  items: { id: string }[];
  tombstones: TombstoneMap;
  firstPageIds?: string[];
  hasMore: boolean;
};

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const isRecord = (value: unknown): value is { id: string } => isObject(value) && typeof value.id === "string";

export function readCollection(uid: string, collection: Collection): StoredCollection | null {
  const stored = readStoredJson<unknown>(workStorageKey(uid, collection), null);
  if (!isObject(stored) || !Array.isArray(stored.items)) return null;
  return {
    savedAt: typeof stored.savedAt === "number" ? stored.savedAt : 0,
    items: stored.items.filter(isRecord),
    tombstones: isObject(stored.tombstones) ? (stored.tombstones as TombstoneMap) : {},
    firstPageIds: Array.isArray(stored.firstPageIds)
      ? stored.firstPageIds.filter((id): id is string => typeof id === "string")
      : undefined,
    hasMore: stored.hasMore === true,
  };
}

/** The stored queue, oldest first; entries that are not objects are dropped. */
export function readOutbox(uid: string): WorkOp[] {
  return readLog(outboxStorageKey(uid), isObject) as WorkOp[];
}

/** Stores the queue's change from `before` (the queue as last stored or read) to `after`. */
export function saveOutbox(uid: string, before: readonly WorkOp[], after: readonly WorkOp[]): void {
  saveLog(outboxStorageKey(uid), before, after, isObject);
}

export type RejectedOp = WorkOp & { error: string; rejectedAt: string };

export function appendRejected(uid: string, ops: readonly RejectedOp[]): void {
  appendLog(rejectedStorageKey(uid), ops, isObject);
}

const entityOf: Record<Exclude<Collection, "memos.todo" | "memos.note">, Entity> = {
  goals: "goal",
  countdowns: "countdown",
  reviews: "review",
};

/** Writes one collection record from the user's data. */
export function writeCollection(uid: string, data: WorkData, collection: Collection): void {
  const savedAt = Date.now();
  if (collection === "memos.todo" || collection === "memos.note") {
    const kind: MemoKind = collection === "memos.todo" ? "todo" : "note";
    writeStoredJson(workStorageKey(uid, collection), {
      savedAt,
      items: data[memoListKey(kind)],
      tombstones: data.tombstones.memo,
      firstPageIds: data.memoFirstPageIds[kind],
      hasMore: data.memoHasMore[kind],
    });
    return;
  }
  const entity = entityOf[collection];
  writeStoredJson(workStorageKey(uid, collection), {
    savedAt,
    items: data[collection],
    tombstones: data.tombstones[entity],
  });
}

export type Loaded = {
  data: WorkData;
  had: { hadGoals: boolean; hadMemos: boolean; hadCountdowns: boolean; hadReviews: boolean };
};

/** A user's whole stored state; what is missing or damaged starts empty. */
export function readWorkData(uid: string): Loaded {
  const data = emptyWorkData();
  const goals = readCollection(uid, "goals");
  const countdowns = readCollection(uid, "countdowns");
  const reviews = readCollection(uid, "reviews");
  const memos = { todo: readCollection(uid, memoCollection("todo")), note: readCollection(uid, memoCollection("note")) };
  data.goals = (goals?.items ?? []) as WorkData["goals"];
  data.countdowns = (countdowns?.items ?? []) as WorkData["countdowns"];
  data.reviews = (reviews?.items ?? []) as WorkData["reviews"];
  data.memosTodo = (memos.todo?.items ?? []) as WorkData["memosTodo"];
  data.memosNote = (memos.note?.items ?? []) as WorkData["memosNote"];
  data.tombstones = {
    goal: { ...goals?.tombstones },
    countdown: { ...countdowns?.tombstones },
    review: { ...reviews?.tombstones },
    memo: { ...memos.todo?.tombstones, ...memos.note?.tombstones },
  };
  for (const kind of ["todo", "note"] as const) {
    data.memoHasMore[kind] = memos[kind]?.hasMore ?? false;
    data.memoFirstPageIds[kind] = memos[kind]?.firstPageIds ?? [];
  }
  data.outbox = readOutbox(uid);
  return {
    data,
    had: {
      hadGoals: data.goals.length > 0,
      hadMemos: data.memosTodo.length > 0 || data.memosNote.length > 0,
      hadCountdowns: data.countdowns.length > 0,
      hadReviews: data.reviews.length > 0,
    },
  };
}

export function readRejected(uid: string): RejectedOp[] {
  return readLog(rejectedStorageKey(uid), isObject) as RejectedOp[];
}
