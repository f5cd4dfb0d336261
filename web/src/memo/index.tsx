// Memos and countdowns as the shell sees it. The memo screens and the offline-first work store
// fill this in; until then the user's to-do list is empty.
import { create } from "zustand";
import { PendingPanel } from "@/shell/chrome/PendingPanel";
import type { TodoItem } from "@/memo/dueTodos";

export { dueTodoCount, memoFirstLine, readRemindedIds, todayYmd, todosDueToday, writeRemindedIds } from "@/memo/dueTodos";
export type { TodoItem } from "@/memo/dueTodos";

type WorkState = {
  memosTodo: TodoItem[];
  hydrate(uid: string): void;
  syncMemos(uid: string, kind: "todo" | "note"): Promise<void>;
};

export const workStore = create<WorkState>()(() => ({
  memosTodo: [],
  hydrate() {},
  async syncMemos() {},
}));

export function MemoPanel() {
  return <PendingPanel title="正事" component="PNL-MEMO" />;
}
