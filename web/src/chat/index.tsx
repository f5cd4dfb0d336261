// AI chat as the shell sees it. The panel and its Markdown renderer load ahead of its first opening
// (shell/panelTable.ts).
import type { ComponentType } from "react";
import { authStore } from "@/auth/authStore";
import { saveChatHistory } from "@/chat/chatHistory";
import { uiStore, useUiStore } from "@/shell/uiStore";

export type { ChatPanelProps } from "@/chat/ChatPanel";
import type { ChatPanelProps } from "@/chat/ChatPanel";

/** The chat panel as the bar opens it: with the text typed into the bar, which it takes once. */
export function withBarDraft(ChatPanel: ComponentType<ChatPanelProps>): ComponentType {
  return function ChatFromBar() {
    const draft = useUiStore((s) => s.chatDraft);
    return <ChatPanel initialDraft={draft} onInitialDraftConsumed={() => uiStore.getState().setChatDraft("")} />;
  };
}

// One conversation per page session: a signed-in user's conversation goes when that user signs
// out or another account takes over, so no one else sees it or sends it on. A conversation begun
// signed out carries into the sign-in.
authStore.subscribe((state, previous) => {
  const before = previous.user?.uid;
  if (before && before !== state.user?.uid) saveChatHistory([]);
});
