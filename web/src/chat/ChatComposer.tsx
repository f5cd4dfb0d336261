// The chat panel's text box with its send button and the talk control at its right end.
import { useLayoutEffect, type KeyboardEvent, type Ref } from "react";
import { TalkSlot } from "@/chat/TalkSlot";

const MAX_HEIGHT = 96;
const MIN_ROW = 24;
const MIN_HEIGHT = 40;

type ChatComposerProps = {
  text: string;
  onTextChange: (text: string) => void;
  sending: boolean;
  recording: boolean;
  onRecordingChange: (recording: boolean) => void;
  onSend: (text: string) => void;
  composerRef: Ref<HTMLTextAreaElement>;
  textArea: () => HTMLTextAreaElement | null;
};

export function ChatComposer({
  text,
  onTextChange,
  sending,
  recording,
  onRecordingChange,
  onSend,
  composerRef,
  textArea,
}: ChatComposerProps) {
  // Grows with its content, also when the text is set from outside (key sink, clearing).
  useLayoutEffect(() => {
    const box = textArea();
    if (!box) return;
    box.style.height = "auto";
    box.style.height = `${Math.min(MAX_HEIGHT, Math.max(MIN_ROW, box.scrollHeight))}px`;
  }, [text, textArea]);

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== "Enter" || event.shiftKey || event.nativeEvent.isComposing) return;
    event.preventDefault();
    onSend(text);
  };

  return (
    <div className="flex items-end gap-2 border-t border-solid border-[var(--color-vantu-memo-hairline)] px-3 py-2">
      <textarea
        ref={composerRef}
        data-vantu-chat-composer="panel"
        rows={1}
        value={text}
        disabled={sending || recording}
        placeholder={recording ? "正在聆听..." : "说决策、目标或忙闲…教练会直接挑战"}
        aria-label="对话输入"
        className="vantu-field min-w-0 flex-1 resize-none"
        style={{ minHeight: MIN_HEIGHT, maxHeight: MAX_HEIGHT }}
        onChange={(event) => onTextChange(event.target.value)}
        onKeyDown={onKeyDown}
      />
      <button
        type="button"
        className="vantu-btn vantu-btn-primary shrink-0"
        disabled={sending || recording || !text.trim()}
        onClick={() => onSend(text)}
      >
        发送
      </button>
      <TalkSlot disabled={sending} recording={recording} onRecordingChange={onRecordingChange} onText={onSend} />
    </div>
  );
}
