// AI chat as the shell sees it. The chat screens fill this in.
import { PendingPanel } from "@/shell/chrome/PendingPanel";

export type ChatPanelProps = {
  initialDraft: string;
  onInitialDraftConsumed: () => void;
};

export function ChatPanel(_props: ChatPanelProps) {
  return <PendingPanel title="与我对话" component="PNL-CHAT" />;
}
