// AI chat as the shell sees it. The panel and its Markdown renderer load when it first opens.
import { lazy, Suspense } from "react";
import { authStore } from "@/auth/authStore";
import { PanelLoading } from "@/shell/chrome";
import { saveChatHistory } from "@/chat/chatHistory";

export type { ChatPanelProps } from "@/chat/ChatPanel";
import type { ChatPanelProps } from "@/chat/ChatPanel";

const LoadedChatPanel = lazy(() => import("@/chat/ChatPanel").then((m) => ({ default: m.ChatPanel })));

export function ChatPanel(props: ChatPanelProps) {
  return (
    <Suspense fallback={<PanelLoading />}>
      <LoadedChatPanel {...props} />
    </Suspense>
  );
}

// One conversation per page session: a signed-in user's conversation goes when that user signs
// out or another account takes over, so no one else sees it or sends it on. A conversation begun
// signed out carries into the sign-in.
authStore.subscribe((state, previous) => {
  const before = previous.user?.uid;
  if (before && before !== state.user?.uid) saveChatHistory([]);
});
