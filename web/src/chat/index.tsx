// AI chat as the shell sees it. The panel and its Markdown renderer load ahead of its first opening.
import { authStore } from "@/auth/authStore";
import { PanelLoading } from "@/shell/chrome";
import { WithCode } from "@/shell/panelCode";
import { chatPanelCode } from "@/chat/panelCode";
// Sends the opening insight of an opening from the opening itself.
import "@/chat/openingInsight";
import { saveChatHistory } from "@/chat/chatHistory";

export type { ChatPanelProps } from "@/chat/ChatPanel";
import type { ChatPanelProps } from "@/chat/ChatPanel";

export function ChatPanel(props: ChatPanelProps) {
  return <WithCode code={chatPanelCode} props={props} fallback={<PanelLoading />} />;
}

// One conversation per page session: a signed-in user's conversation goes when that user signs
// out or another account takes over, so no one else sees it or sends it on. A conversation begun
// signed out carries into the sign-in.
authStore.subscribe((state, previous) => {
  const before = previous.user?.uid;
  if (before && before !== state.user?.uid) saveChatHistory([]);
});
