// The chat composer's talk button: the microphone records while the primary mouse button is
// held on it; letting go (or leaving the button) stops it, and the recognised text is handed
// back to be sent as if typed. Every failure is silent: the button just returns to idle. It sits
// inside the text box, so it takes the box's ink colours: on the panel's own colour in both schemes.
import { useEffect, useRef, type MouseEvent } from "react";
import { Mic } from "lucide-react";
import { startVoiceInput, stopVoiceInput } from "@/speech/voiceCommands";

export type HoldToTalkProps = {
  disabled: boolean;
  recording: boolean;
  onRecordingChange: (recording: boolean) => void;
  onText: (text: string) => void;
};

export function HoldToTalk({ disabled, recording, onRecordingChange, onText }: HoldToTalkProps) {
  // True from a press that started a recording until its release; guards a second press and
  // lets a release act once.
  const holdActive = useRef(false);
  const press = useRef(0);
  const mounted = useRef(false);
  const latest = useRef({ onRecordingChange, onText });
  latest.current = { onRecordingChange, onText };

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      // A panel closed while the button is held would leave the microphone open, and every
      // later press would be refused: stop it and drop the text.
      if (!holdActive.current) return;
      holdActive.current = false;
      stopVoiceInput().catch(() => undefined);
    };
  }, []);

  const onMouseDown = (event: MouseEvent<HTMLButtonElement>) => {
    if (event.button !== 0 || holdActive.current || disabled) return;
    event.preventDefault();
    holdActive.current = true;
    const thisPress = ++press.current;
    latest.current.onRecordingChange(true);
    startVoiceInput().catch(() => {
      if (press.current !== thisPress || !holdActive.current || !mounted.current) return;
      holdActive.current = false;
      latest.current.onRecordingChange(false);
    });
  };

  const release = () => {
    if (!holdActive.current) return;
    holdActive.current = false;
    latest.current.onRecordingChange(false);
    stopVoiceInput().then(
      (text) => {
        const spoken = typeof text === "string" ? text.trim() : "";
        if (spoken && mounted.current) latest.current.onText(spoken);
      },
      () => undefined,
    );
  };

  return (
    <button
      type="button"
      aria-label="按住说话"
      aria-pressed={recording}
      disabled={disabled}
      data-component="hold-to-talk"
      className={`inline-flex size-7 shrink-0 items-center justify-center rounded-full border-0 bg-transparent p-0 transition-colors disabled:opacity-50 ${
        recording ? "animate-pulse text-vantu-error" : "text-vantu-memo-ink-muted hover:text-vantu-memo-ink"
      }`}
      onMouseDown={onMouseDown}
      onMouseUp={release}
      onMouseLeave={release}
      onContextMenu={(event) => event.preventDefault()}
    >
      <Mic size={20} strokeWidth={2} aria-hidden="true" />
    </button>
  );
}
