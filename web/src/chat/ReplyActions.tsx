// The buttons under a reply for the actions the coach suggests: complete or delete a to-do, or
// rewrite a goal. Each runs once; a handled one stays disabled while the panel is open.
import { useState } from "react";
import { showAuthToast } from "@/auth/authStore";
import { editMemo, removeMemo } from "@/memo/memoCommands";
import { uiStore } from "@/shell/uiStore";
import type { ChatAction } from "@/chat/chatHistory";

const text = (value: unknown): string => (typeof value === "string" ? value : "");

function actionKey(action: ChatAction, index: number): string {
  return `${text(action.type)}-${text(action.memoId) || text(action.goalId) || index}`;
}

function actionLabel(action: ChatAction): string {
  const label = text(action.label) || "待办";
  if (action.type === "complete_todo") return `标完成：${label}`;
  if (action.type === "delete_todo") return `删除：${label}`;
  const title = text(action.draftTitle);
  return title ? `改写目标：${title}` : "改写目标";
}

/** Runs one action; answers true when it is handled. Failures are the caller's. */
async function runAction(action: ChatAction, uid: string): Promise<boolean> {
  const memoId = text(action.memoId);
  if (action.type === "complete_todo" && memoId) {
    await editMemo({ id: memoId, uid, isDone: true });
    showAuthToast("已标为完成");
    return true;
  }
  if (action.type === "delete_todo" && memoId) {
    await removeMemo(memoId, uid);
    showAuthToast("已删除待办");
    return true;
  }
  if (action.type === "rewrite_goal") {
    const ui = uiStore.getState();
    ui.setMemoTabRequest("goal");
    ui.openPanel("memo");
    showAuthToast("已打开目标页，可直接改");
    return true;
  }
  return false;
}

export function ReplyActions({ actions, uid }: { actions: readonly unknown[] | undefined; uid: string }) {
  const [running, setRunning] = useState<string | null>(null);
  const [handled, setHandled] = useState<ReadonlySet<string>>(() => new Set());
  const items = (actions ?? [])
    .map((value, index) => ({ value, index }))
    .filter((a): a is { value: ChatAction; index: number } => !!a.value && typeof a.value === "object" && !Array.isArray(a.value));
  if (items.length === 0) return null;

  const click = async (action: ChatAction, key: string) => {
    if (running !== null || handled.has(key)) return;
    if (!uid) {
      showAuthToast("先登录才能继续");
      return;
    }
    setRunning(key);
    try {
      if (await runAction(action, uid)) setHandled((s) => new Set(s).add(key));
    } catch (failure) {
      showAuthToast(failure instanceof Error && failure.message ? failure.message : "没做成，再试一次");
    } finally {
      setRunning(null);
    }
  };

  return (
    <div className="mt-1.5 flex flex-wrap gap-1.5">
      {items.map(({ value, index }) => {
        const key = actionKey(value, index);
        const done = handled.has(key);
        const style = done ? "vantu-btn-muted" : value.type === "complete_todo" ? "vantu-btn-primary" : "vantu-btn-ghost";
        return (
          <button
            key={`${key}:${index}`}
            type="button"
            className={`vantu-btn ${style} max-w-full truncate`}
            disabled={running !== null || done}
            onClick={() => void click(value, key)}
          >
            {running === key ? "处理中…" : done ? "已处理" : actionLabel(value)}
          </button>
        );
      })}
    </div>
  );
}
