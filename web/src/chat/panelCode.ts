// The chat panel's chunk, with its Markdown renderer.
import type { ChatPanelProps } from "@/chat/ChatPanel";
import { panelCode } from "@/shell/panelCode";

export const chatPanelCode = panelCode<ChatPanelProps>(() => import("@/chat/ChatPanel").then((m) => m.ChatPanel));
