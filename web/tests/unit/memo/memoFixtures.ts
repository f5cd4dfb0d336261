import type { Memo } from "@/memo";

/** A to-do as the cloud answers it; `fields` override the defaults. */
export function memoOf(fields: Partial<Memo> & { id: string }): Memo {
  return {
    uid: "u-1",
    content: `待办 ${fields.id}`,
    isTodo: true,
    isDone: false,
    intentType: "todo",
    intentTags: [],
    aiProcessedAt: null,
    dueDate: null,
    goalId: null,
    createdAt: "2026-11-01T08:00:00.000Z",
    updatedAt: "2026-11-01T08:00:00.000Z",
    ...fields,
  };
}
