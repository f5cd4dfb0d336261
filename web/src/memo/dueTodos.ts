import { readStoredJson, writeStoredJson } from "@/shell/storage";

export type TodoItem = { id: string; content: string; isDone: boolean; dueDate?: string };
export type TodoSource = { memosTodo: readonly TodoItem[] };

const pad2 = (n: number) => String(n).padStart(2, "0");

/** Today's local calendar date, "YYYY-MM-DD". */
export function todayYmd(now: Date = new Date()): string {
  return `${now.getFullYear()}-${pad2(now.getMonth() + 1)}-${pad2(now.getDate())}`;
}

/** Open to-dos due on or before the date ("YYYY-MM-DD" texts compare in date order). */
export function dueTodoCount(state: TodoSource, date: string = todayYmd()): number {
  return state.memosTodo.filter((t) => !t.isDone && t.dueDate && t.dueDate <= date).length;
}

export function todosDueToday(state: TodoSource, date: string = todayYmd()): TodoItem[] {
  return state.memosTodo.filter((t) => !t.isDone && t.dueDate === date);
}

const remindedKey = (date: string) => `vantu.todoDueReminded.${date}`;

export function readRemindedIds(date: string): Set<string> {
  const stored = readStoredJson<unknown>(remindedKey(date), []);
  return new Set(Array.isArray(stored) ? stored.filter((id): id is string => typeof id === "string") : []);
}

export function writeRemindedIds(date: string, ids: Iterable<string>): void {
  writeStoredJson(remindedKey(date), [...ids]);
}

export function memoFirstLine(content: string): string {
  return content.split(/\r?\n|\r/, 1)[0].trim() || "有一条待办今天到期";
}
