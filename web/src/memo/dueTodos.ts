// Which to-dos are due, and which of today's were already reminded (kept per day in storage).
import { todayYmd } from "@/memo/calendarDays";
import { readStoredJson, writeStoredJson } from "@/shell/storage";

export { todayYmd };

export type TodoItem = { id: string; content: string; isDone: boolean; dueDate?: string | null };
export type TodoSource = { memosTodo: readonly TodoItem[] };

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

/** The line a reminder shows: the to-do's first line (a lone CR does not end it). */
export function reminderText(content: string): string {
  return content.split(/\r?\n/, 1)[0].trim() || "有一条待办今天到期";
}
