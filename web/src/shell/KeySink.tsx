import type { ChangeEvent, KeyboardEvent } from "react";
import { useUiStore } from "@/shell/uiStore";

export const SINK_TEXT_EVENT = "vantu-sink-text";
export const SINK_ENTER_EVENT = "vantu-sink-enter";

/**
 * A hidden input that holds the keyboard focus when no field has it. While chat is open it
 * passes what is typed on to the chat panel.
 */
export function KeySink() {
  const chatOpen = useUiStore((s) => s.activePanel === "chat");

  const onChange = (event: ChangeEvent<HTMLInputElement>) => {
    if (chatOpen) window.dispatchEvent(new CustomEvent(SINK_TEXT_EVENT, { detail: event.target.value }));
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (!chatOpen || event.key !== "Enter" || event.shiftKey || event.nativeEvent.isComposing) return;
    event.preventDefault();
    window.dispatchEvent(new Event(SINK_ENTER_EVENT));
  };

  return (
    <input
      data-vantu-key-sink
      aria-hidden="true"
      tabIndex={-1}
      autoComplete="off"
      className="absolute left-2 top-2 size-px border-0 p-0 opacity-0"
      onChange={onChange}
      onKeyDown={onKeyDown}
    />
  );
}
