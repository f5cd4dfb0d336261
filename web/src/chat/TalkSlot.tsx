// The composer's talk control until hold-to-talk is connected: shown, never active.
export type TalkSlotProps = {
  disabled: boolean;
  recording: boolean;
  onRecordingChange: (recording: boolean) => void;
  onText: (text: string) => void;
};

export function TalkSlot(_props: TalkSlotProps) {
  return (
    <button type="button" className="vantu-btn vantu-btn-muted shrink-0" disabled aria-label="按住说话">
      按住说话
    </button>
  );
}
