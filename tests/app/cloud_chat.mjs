// The coach as the whole-app tests need it: "chatWithAI" answering an opening insight, each chat
// turn (echoing the user's last message) and the close of a session, checking every payload.
import { demand } from "./fake_http.mjs";

export const OPENING = { insight: "这周你在三件事之间来回切换。", question: "哪一件可以先停下？" };

/** The reply to a chat turn whose last user message is `text`. */
export const replyTo = (text) => `教练收到：**${text}**`;

const ACTIONS = new Set(["chat", "openinginsight", "endsession"]);
const MEMBERS = new Set(["action", "uid", "messages", "lastScene", "notes"]);

function checkMessages(messages) {
  demand(Array.isArray(messages) && messages.length > 0, `messages ${JSON.stringify(messages)}`);
  for (const m of messages) {
    demand(
      m && Object.keys(m).join() === "role,content" && ["user", "assistant"].includes(m.role) && m.content === m.content.trim() && m.content,
      `message ${JSON.stringify(m)}`,
    );
  }
}

/** Functions for `startFakeCloud({functions})`. */
export function chatFunctions() {
  return {
    chatWithAI(payload) {
      demand(payload && typeof payload === "object", `payload ${JSON.stringify(payload)}`);
      const unknown = Object.keys(payload).filter((k) => !MEMBERS.has(k));
      demand(unknown.length === 0, `unknown members ${unknown.join(", ")}`);
      demand(ACTIONS.has(payload.action), `action ${payload.action}`);
      demand(typeof payload.uid === "string" && payload.uid === payload.uid.trim(), `uid ${payload.uid}`);
      if (payload.action === "openinginsight") return { ...OPENING, scene: "focus" };
      checkMessages(payload.messages);
      if (payload.action === "endsession") return { notesSaved: 0 };
      const last = payload.messages.at(-1);
      demand(last.role === "user", "the turn ends with the user's message");
      return { reply: replyTo(last.content), scene: "focus", actions: [] };
    },
  };
}
