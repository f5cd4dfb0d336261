// The chat panel's text box, with the talk button inside its lower right corner, and the send button.
import { useLayoutEffect, type KeyboardEvent, type Ref } from "react";
import { TalkSlot } from "@/chat/TalkSlot";

const MAX_HEIGHT = 96;
const MIN_ROW = 24;
const MIN_HEIGHT = 40;
// The talk button (28 px) with its 6 px from the box's edge and a little air before the text.
const TALK_SPACE = 38;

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
      <div className="relative min-w-0 flex-1">
        <textarea
          ref={composerRef}
          data-vantu-chat-composer="panel"
          rows={1}
          value={text}
          disabled={sending || recording}
          placeholder={recording ? "正在聆听..." : "说决策、目标或忙闲…教练会直接挑战"}
          aria-label="对话输入"
          className="vantu-field block resize-none"
          // The right edge is kept clear for the talk button.
          style={{ minHeight: MIN_HEIGHT, maxHeight: MAX_HEIGHT, paddingRight: TALK_SPACE }}
          onChange={(event) => onTextChange(event.target.value)}
          onKeyDown={onKeyDown}
        />
        <span className="absolute right-1.5 bottom-1.5 flex">
          <TalkSlot disabled={sending} recording={recording} onRecordingChange={onRecordingChange} onText={onSend} />
        </span>
      </div>
      <button
        type="button"
        className="vantu-btn vantu-btn-primary shrink-0"
        disabled={sending || recording || !text.trim()}
        onClick={() => onSend(text)}
      >
        发送
      </button>
    </div>
  );
}
