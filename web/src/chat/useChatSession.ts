// The conversation's state and its steps: chat turns, local commands, the opening insight, the
// initial draft, clearing, and closing the session on the cloud side.
import { useCallback, useEffect, useRef, useState } from "react";
import { currentUid, showAuthToast, useAuthStore } from "@/auth/authStore";
import { usePreloadedSounds } from "@/shell/sounds";
import { chatCommand } from "@/chat/chatCommand";
import { chatErrorText } from "@/chat/chatErrorText";
import { loadChatHistory, recentEntries, saveChatHistory, type ChatHistoryEntry } from "@/chat/chatHistory";
import { openingInsight } from "@/chat/openingInsight";
import { parseVoiceIntent, runVoiceIntent } from "@/chat/voiceIntents";

export type OpeningInsight = { insight: string; question: string };

export const EMPTY_REPLY_TEXT = "我没听清重点。你真正要决定的是什么？";

const asText = (value: unknown): string => (value === null || value === undefined ? "" : String(value)).trim();

/** "endSession" with the recent entries, only for a signed-in conversation of two entries or more. */
function endSession(uid: string, history: readonly ChatHistoryEntry[]): void {
  const owner = uid.trim();
  if (!owner || history.length < 2) return;
  chatCommand({ action: "endSession", uid: owner, messages: recentEntries(history) }).catch(() => {});
}

export function useChatSession(initialDraft: string, onInitialDraftConsumed: () => void) {
  const uid = useAuthStore((s) => s.user?.uid ?? "");
  const play = usePreloadedSounds();

  const [history, setHistory] = useState<ChatHistoryEntry[]>(loadChatHistory);
  const [sending, setSending] = useState(false);
  const [text, setText] = useState("");
  const [recording, setRecording] = useState(false);
  const [insight, setInsight] = useState<OpeningInsight | null>(null);
  const [insightLoading, setInsightLoading] = useState(false);

  // Mirrors for the asynchronous steps: they act on the latest values, not a render's.
  const historyRef = useRef(history);
  const uidRef = useRef(uid);
  uidRef.current = uid;
  const sendingRef = useRef(false);
  const sceneRef = useRef("");
  const openingDecided = useRef(false);
  const draftConsumed = useRef(false);
  const previousUid = useRef(uid);

  const commit = useCallback((next: ChatHistoryEntry[]) => {
    historyRef.current = next;
    setHistory(next);
    saveChatHistory(next);
  }, []);

  const runIntent = useCallback(
    async (intent: ReturnType<typeof parseVoiceIntent>) => {
      setText("");
      play("send");
      try {
        const outcome = await runVoiceIntent(intent, uidRef.current || null);
        if (outcome.toast) showAuthToast(outcome.toast);
        play(outcome.ok ? "reply" : "error");
      } catch {
        showAuthToast("没做成，再试一次");
        play("error");
      }
    },
    [play],
  );

  const sendChatText = useCallback(
    async (raw: string) => {
      const message = raw.trim();
      if (!message || sendingRef.current) return;
      const intent = parseVoiceIntent(message);
      if (intent.type !== "none") return runIntent(intent);

      sendingRef.current = true;
      setSending(true);
      const sentBy = uidRef.current;
      const withTurn: ChatHistoryEntry[] = [...historyRef.current, { role: "user", content: message }];
      commit(withTurn);
      setText("");
      play("send");
      let reply: ChatHistoryEntry;
      try {
        const answer = await chatCommand({
          action: "chat",
          messages: recentEntries(withTurn),
          uid: sentBy,
          lastScene: sceneRef.current || undefined,
        });
        if (asText(answer.scene)) sceneRef.current = asText(answer.scene);
        const actions = Array.isArray(answer.actions) && answer.actions.length > 0 ? answer.actions : null;
        reply = { role: "assistant", content: asText(answer.reply) || EMPTY_REPLY_TEXT, ...(actions ? { actions } : {}) };
        play("reply");
      } catch (failure) {
        reply = { role: "assistant", content: chatErrorText(failure) };
        play("error");
      }
      // A conversation left behind by a sign-out or another account keeps no late reply.
      if ((currentUid() ?? "") === sentBy) commit([...historyRef.current, reply]);
      sendingRef.current = false;
      setSending(false);
    },
    [commit, play, runIntent],
  );

  // Another account: the old one's conversation is closed and goes; signing in keeps it.
  useEffect(() => {
    const before = previousUid.current;
    previousUid.current = uid;
    if (!before || before === uid) return;
    endSession(before, historyRef.current);
    commit([]);
    setInsight(null);
    openingDecided.current = false;
  }, [uid, commit]);

  // The opening insight, decided once per mount: at once, or when a signed-in user turns up.
  useEffect(() => {
    if (openingDecided.current) return;
    if (historyRef.current.length > 0) {
      openingDecided.current = true;
      return;
    }
    const owner = uid.trim();
    if (!owner) return;
    openingDecided.current = true;
    setInsightLoading(true);
    // Asked for already when this opening began, unless the scene moved on since.
    const asked = sceneRef.current ? null : openingInsight.take(owner);
    (asked ?? chatCommand({ action: "openingInsight", uid: owner, lastScene: sceneRef.current || undefined }))
      .then((answer) => {
        if (asText(answer.scene)) sceneRef.current = asText(answer.scene);
        const opening = { insight: asText(answer.insight), question: asText(answer.question) };
        if (opening.insight || opening.question) setInsight(opening);
      })
      .catch(() => {})
      .finally(() => setInsightLoading(false));
  }, [uid]);

  // The bar's draft, sent once per mount after the opening step.
  useEffect(() => {
    if (!initialDraft.trim() || draftConsumed.current) return;
    draftConsumed.current = true;
    onInitialDraftConsumed();
    void sendChatText(initialDraft);
  }, [initialDraft, onInitialDraftConsumed, sendChatText]);

  // Leaving closes the session; the conversation stays for the next opening.
  useEffect(() => () => endSession(uidRef.current, historyRef.current), []);

  const clear = useCallback(() => {
    endSession(uidRef.current, historyRef.current);
    commit([]);
    setText("");
    setInsight(null);
    openingDecided.current = false;
  }, [commit]);

  return {
    uid,
    history,
    sending,
    text,
    setText,
    recording,
    setRecording,
    insight,
    insightLoading,
    sendChatText,
    clear,
  };
}
