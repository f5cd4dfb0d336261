// Copy and save-as-note under every reply. Each feedback label shows for a moment on its button.
import { useEffect, useRef, useState } from "react";
import { addMemo } from "@/memo/memoCommands";
import { clipboard } from "@/shell/native";
import { uiStore } from "@/shell/uiStore";
import { failureText } from "@/chat/chatErrorText";

export const CHAT_FEEDBACK_MS = 1500;

/** The note saved for an answer: the answer alone, or the question and the answer. */
export function noteTextFromReply(question: string, answer: string): string {
  const q = question.trim();
  const a = answer.trim();
  if (!q) return a;
  return `【我】：${q}\n\n【Vantu】：${a}`;
}

export function goToSignIn(): void {
  const ui = uiStore.getState();
  ui.setResumePanelAfterAuth("chat");
  ui.openPanel("login");
}

/** A label that replaces a button's text for CHAT_FEEDBACK_MS; one timer, cancelled on unmount. */
function useFeedback(): [string | null, (text: string) => void] {
  const [label, setLabel] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const show = (text: string) => {
    clearTimeout(timer.current);
    setLabel(text);
    timer.current = setTimeout(() => setLabel(null), CHAT_FEEDBACK_MS);
  };
  return [label, show];
}

export function ReplyTools({ answer, question, uid }: { answer: string; question: string; uid: string }) {
  const [copyLabel, showCopy] = useFeedback();
  const [saveLabel, showSave] = useFeedback();
  const [saving, setSaving] = useState(false);
  const savingRef = useRef(false);

  const copy = async () => {
    try {
      await clipboard.writeText(answer.trim());
      showCopy("已复制");
    } catch {
      showCopy("复制失败");
    }
  };

  const save = async () => {
    const note = noteTextFromReply(question, answer);
    if (!note || savingRef.current) return;
    savingRef.current = true;
    setSaving(true);
    try {
      await addMemo({ uid, content: note, intentType: "note" });
      showSave("已存到记事");
    } catch (failure) {
      const text = failureText(failure) || "请先登录";
      if (text.includes("请先登录")) goToSignIn();
      else showSave(text);
    } finally {
      savingRef.current = false;
      setSaving(false);
    }
  };

  return (
    <div role="group" aria-label="消息操作" className="mt-1 flex items-center gap-1 text-vantu-t5">
      <button type="button" className="vantu-btn vantu-btn-text !px-1.5 !text-vantu-t5" onClick={() => void copy()}>
        {copyLabel ?? "复制"}
      </button>
      {uid ? (
        <button
          type="button"
          className="vantu-btn vantu-btn-text !px-1.5 !text-vantu-t5"
          disabled={saving}
          onClick={() => void save()}
        >
          {saveLabel ?? "存到记事"}
        </button>
      ) : (
        <a
          href="#"
          role="link"
          className="px-1.5 text-[var(--vantu-primary)]"
          onClick={(event) => {
            event.preventDefault();
            goToSignIn();
          }}
        >
          去登录
        </a>
      )}
    </div>
  );
}
