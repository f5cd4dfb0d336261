import type { Goal, Review } from "@/chat/goalCommands";
import type { CalendarCountdown, Memo, MemoKind } from "@/memo/memoCommands";

export type Entity = "goal" | "memo" | "countdown" | "review";
export type OpKind = "create" | "update" | "delete";

/** One queued change, sent to the cloud in queue order. */
export type WorkOp = {
  id: string;
  createdAt: string;
  uid: string;
  entity: Entity;
  op: OpKind;
  recordId: string;
  payload: Record<string, unknown>;
};

/** Record id to the ISO time of its local deletion. */
export type TombstoneMap = Record<string, string>;
export type Tombstones = Record<Entity, TombstoneMap>;

/** Everything the store keeps for one user. */
export type WorkData = {
  goals: Goal[];
  memosTodo: Memo[];
  memosNote: Memo[];
  countdowns: CalendarCountdown[];
  reviews: Review[];
  tombstones: Tombstones;
  memoHasMore: Record<MemoKind, boolean>;
  memoFirstPageIds: Record<MemoKind, string[]>;
  outbox: WorkOp[];
};

/** The stored records of one user; each is written on its own. */
export type Collection = "goals" | "countdowns" | "reviews" | "memos.todo" | "memos.note";

export const memoListKey = (kind: MemoKind) => (kind === "todo" ? "memosTodo" : "memosNote");
export const memoCollection = (kind: MemoKind): Collection => (kind === "todo" ? "memos.todo" : "memos.note");

export function emptyWorkData(): WorkData {
  return {
    goals: [],
    memosTodo: [],
    memosNote: [],
    countdowns: [],
    reviews: [],
    tombstones: { goal: {}, memo: {}, countdown: {}, review: {} },
    memoHasMore: { todo: false, note: false },
    memoFirstPageIds: { todo: [], note: [] },
    outbox: [],
  };
}
