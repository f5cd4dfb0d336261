// The opening insight of a chat panel that opens signed in on an empty conversation: asked for as
// the panel opens, so the answer is on its way while the panel draws; the mount takes it.
import { currentUid } from "@/auth/authStore";
import { chatCommand, type ChatAnswer } from "@/chat/chatCommand";
import { loadChatHistory } from "@/chat/chatHistory";
import { openingRequest } from "@/shell/openingRequest";

export const openingInsight = openingRequest<ChatAnswer>(() => {
  const uid = (currentUid() ?? "").trim();
  if (!uid || loadChatHistory().length > 0) return null;
  return { key: uid, answer: chatCommand({ action: "openingInsight", uid }) };
});
