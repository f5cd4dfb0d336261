// Memos and countdowns as the rest of the page sees them: the work store and the due to-dos stay
// with the bar; the panel's screens load ahead of the first opening (shell/panelTable.ts).
export { workStore, type WorkState } from "@/memo/work/workStore";
export { newTmpId, isTmpId } from "@/memo/work/tmpId";
export type { WorkOp } from "@/memo/work/types";
export * from "@/memo/memoCommands";
export { dueTodoCount, readRemindedIds, reminderText, todayYmd, todosDueToday, writeRemindedIds } from "@/memo/dueTodos";
export type { TodoItem } from "@/memo/dueTodos";
