// The small texts of the memo lists.
import type { Memo } from "@/memo/memoCommands";

export const memoTabs = [
  { id: "todo", label: "待办" },
  { id: "note", label: "记事" },
  { id: "calendar", label: "时间" },
] as const;

export type MemoTabId = (typeof memoTabs)[number]["id"];

export function isMemoTabId(value: unknown): value is MemoTabId {
  return memoTabs.some((tab) => tab.id === value);
}

const MINUTE = 60_000;

/** How long ago a time was, in words; empty for a time that does not parse. */
export function relativeTime(iso: string, now: number = Date.now()): string {
  const then = Date.parse(iso);
  if (Number.isNaN(then)) return "";
  const minutes = Math.floor((now - then) / MINUTE);
  if (minutes < 1) return "刚刚";
  if (minutes < 60) return `${minutes}分钟前`;
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return `${hours}小时前`;
  const days = Math.floor(hours / 24);
  if (days === 1) return "昨天";
  if (days < 7) return `${days}天前`;
  return new Date(then).toLocaleDateString();
}

/** A note page's title: its first line. */
export function noteTitle(text: string): string {
  return text.split(/\r?\n/, 1)[0].trim() || "未命名";
}

const createdMs = (memo: Memo) => {
  const ms = Date.parse(memo.createdAt);
  return Number.isNaN(ms) ? 0 : ms;
};

/** Open before done; newer first within each. */
export function displayOrder(memos: readonly Memo[]): Memo[] {
  return [...memos].sort((a, b) => Number(a.isDone) - Number(b.isDone) || createdMs(b) - createdMs(a));
}

/** A to-do's text area grows with its lines, from 2 to 8 rows. */
export function rowsFor(text: string): number {
  return Math.min(8, Math.max(2, text.split("\n").length));
}
