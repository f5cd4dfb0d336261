// The page's only way to the memo and countdown commands: the work store and the chat panel call
// these, nothing else does.
import { currentUid, requireUid } from "@/auth/authStore";
import { invokeCommand } from "@/shell/invokeCommand";

export type MemoKind = "todo" | "note";

/** One to-do or note, as the memo commands answer it (all twelve keys always present). */
export type Memo = {
  id: string;
  uid: string;
  content: string;
  isTodo: boolean;
  isDone: boolean;
  intentType: string;
  intentTags: string[];
  aiProcessedAt: string | null;
  dueDate: string | null;
  goalId: string | null;
  createdAt: string;
  updatedAt: string;
};

/** One countdown reminder; `rule` is whatever JSON the recurrence needs. */
export type CalendarCountdown = {
  id: string;
  uid: string;
  title: string;
  targetDate: string;
  category: string;
  recurrence: string;
  rule: unknown;
  notes: string;
  createdAt: string;
  updatedAt: string;
};

export type GetMemosResult = { items: Memo[]; hasMore: boolean };
export type MemoMutationResult = { memo: Memo; deduped: boolean };
export type DeleteMemoResult = { ok: boolean };
export type ListCountdownsResult = { items: CalendarCountdown[] };
export type CountdownMutationResult = { item: CalendarCountdown };
export type DeleteCountdownResult = { ok: boolean };

type Uid = string | null | undefined;

export type AddMemoInput = {
  uid?: string | null;
  content: string;
  intentType?: string | null;
  dueDate?: string | null;
  goalId?: string | null;
};

export type EditMemoInput = {
  id: string;
  uid?: string | null;
  content?: string | null;
  isDone?: boolean | null;
  dueDate?: string | null;
  goalId?: string | null;
};

export type AddCountdownInput = {
  uid?: string | null;
  title: string;
  targetDate: string;
  category: string;
  recurrence?: string | null;
  rule?: unknown;
  notes?: string | null;
};

export type EditCountdownInput = {
  uid?: string | null;
  id: string;
  title?: string | null;
  targetDate?: string | null;
  category?: string | null;
  recurrence?: string | null;
  rule?: unknown;
  notes?: string | null;
};

/** The user a list is read for; an empty uid means nobody. */
const listUid = (uid: Uid): string | null => uid ?? currentUid();

/** The user a change is made for; throws "请先登录" before anything is invoked. */
const changeUid = (uid: Uid): string => uid ?? requireUid();

/** Keeps only the members the caller gave (null included: the bridge reads it as absent). */
function given<T extends Record<string, unknown>>(fields: T): Partial<T> {
  const out: Partial<T> = {};
  for (const key of Object.keys(fields) as (keyof T)[]) if (fields[key] !== undefined) out[key] = fields[key];
  return out;
}

/** A page offset: whole, never below 0. */
function pageOffset(offset: number | null | undefined): number {
  const whole = Math.floor(Number(offset ?? 0));
  return Number.isFinite(whole) && whole > 0 ? whole : 0;
}

export async function loadMemos(uid?: Uid, offset: number | null = 0, kind?: MemoKind | null): Promise<GetMemosResult> {
  const target = listUid(uid);
  if (!target) return { items: [], hasMore: false };
  return invokeCommand<GetMemosResult>("get_memos", { uid: target, offset: pageOffset(offset), kind: kind ?? null });
}

export async function addMemo(input: AddMemoInput): Promise<MemoMutationResult> {
  const uid = changeUid(input.uid);
  return invokeCommand<MemoMutationResult>("create_memo", {
    uid,
    content: input.content,
    intentType: input.intentType ?? "note",
    dueDate: input.dueDate ?? null,
    goalId: input.goalId ?? null,
  });
}

export async function editMemo(input: EditMemoInput): Promise<MemoMutationResult> {
  const uid = changeUid(input.uid);
  const { content, isDone, dueDate, goalId } = input;
  return invokeCommand<MemoMutationResult>("update_memo", {
    id: input.id,
    uid,
    ...given({ content, isDone, dueDate, goalId }),
  });
}

export async function removeMemo(id: string, uid?: Uid): Promise<DeleteMemoResult> {
  const owner = changeUid(uid);
  return invokeCommand<DeleteMemoResult>("delete_memo", { id, uid: owner });
}

export async function loadCountdowns(uid?: Uid): Promise<ListCountdownsResult> {
  const target = listUid(uid);
  if (!target) return { items: [] };
  return invokeCommand<ListCountdownsResult>("manage_countdowns", { action: "list", uid: target });
}

export async function addCountdown(input: AddCountdownInput): Promise<CountdownMutationResult> {
  const uid = changeUid(input.uid);
  return invokeCommand<CountdownMutationResult>("manage_countdowns", {
    action: "create",
    uid,
    title: input.title,
    targetDate: input.targetDate,
    category: input.category,
    recurrence: input.recurrence ?? "once",
    rule: input.rule ?? {},
    notes: input.notes ?? "",
  });
}

export async function editCountdown(input: EditCountdownInput): Promise<CountdownMutationResult> {
  const uid = changeUid(input.uid);
  const { title, targetDate, category, recurrence, rule, notes } = input;
  return invokeCommand<CountdownMutationResult>("manage_countdowns", {
    action: "update",
    uid,
    id: input.id,
    ...given({ title, targetDate, category, recurrence, rule, notes }),
  });
}

export async function removeCountdown(id: string, uid?: Uid): Promise<DeleteCountdownResult> {
  const owner = changeUid(uid);
  return invokeCommand<DeleteCountdownResult>("manage_countdowns", { action: "delete", uid: owner, id });
}
