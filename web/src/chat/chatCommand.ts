// The page's wrapper of `chat_with_ai`, the conversation's one way to the coach.
import { invokeCommand } from "@/shell/invokeCommand";
import type { ChatHistoryEntry } from "@/chat/chatHistory";

export type ChatAnswer = {
  ok: boolean;
  reply: string | null;
  insight: string | null;
  question: string | null;
  scene: string | null;
  cached: boolean | null;
  actions: unknown[] | null;
  notesSaved: number | null;
  notes: string[] | null;
  error: string | null;
};

export type ChatRequest = {
  action?: string;
  uid?: string | null;
  messages?: ChatHistoryEntry[];
  lastScene?: string;
  notes?: string[];
};

/** A chat turn needs messages; empty members are left out of the call. */
export async function chatCommand({ action = "chat", uid, messages, lastScene, notes }: ChatRequest): Promise<ChatAnswer> {
  if (action === "chat" && !(Array.isArray(messages) && messages.length > 0)) throw new Error("消息不能为空");
  return invokeCommand<ChatAnswer>("chat_with_ai", {
    action,
    uid: String(uid ?? "").trim(),
    ...(messages ? { messages } : {}),
    ...(lastScene ? { lastScene } : {}),
    ...(notes ? { notes } : {}),
  });
}
