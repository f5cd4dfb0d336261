// The conversation of this page session, kept in session storage so that it survives closing and
// reopening the chat panel.

export const CHAT_SESSION_KEY = "vantu.chat.session";
/** How many of the most recent entries go with a chat turn or a session close. */
export const CHAT_CONTEXT_TURNS = 20;

/** One suggested action of a reply, as the coach sends it; any member may be missing. */
export type ChatAction = {
  type?: unknown;
  memoId?: unknown;
  goalId?: unknown;
  label?: unknown;
  draftTitle?: unknown;
};

export type ChatHistoryEntry = {
  role: "user" | "assistant";
  content: string;
  actions?: unknown[];
};

function entryFrom(value: unknown): ChatHistoryEntry | null {
  if (!value || typeof value !== "object" || Array.isArray(value)) return null;
  const raw = value as Record<string, unknown>;
  const role = String(raw.role ?? "").trim();
  const content = String(raw.content ?? "").trim();
  if ((role !== "user" && role !== "assistant") || !content) return null;
  return Array.isArray(raw.actions) ? { role, content, actions: raw.actions } : { role, content };
}

/** The stored conversation; anything unreadable counts as none, and bad entries are dropped. */
export function loadChatHistory(): ChatHistoryEntry[] {
  try {
    const raw = window.sessionStorage.getItem(CHAT_SESSION_KEY);
    if (raw === null) return [];
    const list: unknown = JSON.parse(raw);
    if (!Array.isArray(list)) return [];
    return list.map(entryFrom).filter((e): e is ChatHistoryEntry => e !== null);
  } catch {
    return [];
  }
}

/** Stores the conversation; an empty one removes the key. Failures leave it in memory only. */
export function saveChatHistory(history: readonly ChatHistoryEntry[]): void {
  try {
    if (history.length === 0) window.sessionStorage.removeItem(CHAT_SESSION_KEY);
    else window.sessionStorage.setItem(CHAT_SESSION_KEY, JSON.stringify(history));
  } catch {
    /* storage full or unavailable */
  }
}

export function recentEntries(history: readonly ChatHistoryEntry[]): ChatHistoryEntry[] {
  return history.slice(-CHAT_CONTEXT_TURNS);
}
