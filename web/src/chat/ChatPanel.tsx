// The AI coach's panel: the conversation of this page session, the opening card, and the composer.
import { useCallback, useEffect, useRef } from "react";
import { motion } from "framer-motion";
import { PanelHeader, PanelSection } from "@/shell/chrome";
import { SINK_ENTER_EVENT, SINK_TEXT_EVENT } from "@/shell/KeySink";
import { memoSurfaceStyle } from "@/shell/preferences/panelColors";
import { usePanelColor } from "@/shell/preferences/usePanelColor";
import { uiStore } from "@/shell/uiStore";
import { onChatFocusRequest } from "@/window/focusHelpers";
import { ChatComposer } from "@/chat/ChatComposer";
import { ChatMarkdown } from "@/chat/ChatMarkdown";
import type { ChatHistoryEntry } from "@/chat/chatHistory";
import { ReplyActions } from "@/chat/ReplyActions";
import { ReplyTools } from "@/chat/ReplyTools";
import { useChatSession, type OpeningInsight } from "@/chat/useChatSession";

const FIRST_FOCUS_MS = 40;

export type ChatPanelProps = {
  initialDraft: string;
  onInitialDraftConsumed: () => void;
};

function OpeningCard({
  loading,
  insight,
  signedIn,
  onAsk,
}: {
  loading: boolean;
  insight: OpeningInsight | null;
  signedIn: boolean;
  onAsk: (question: string) => void;
}) {
  let body;
  if (loading) {
    body = <p className="m-0 text-vantu-memo-ink-muted">教练在看你的正事…</p>;
  } else if (insight) {
    body = (
      <>
        {insight.insight ? <p className="m-0 whitespace-pre-wrap">{insight.insight}</p> : null}
        {insight.question ? <p className="m-0 mt-1.5 whitespace-pre-wrap font-semibold">{insight.question}</p> : null}
        <button
          type="button"
          className="vantu-btn vantu-btn-primary mt-2"
          onClick={() => {
            if (insight.question.trim()) onAsk(insight.question);
          }}
        >
          就这个问题聊
        </button>
      </>
    );
  } else {
    body = (
      <>
        <p className="m-0">教练在这。说说你卡的决策，或「这周是不是瞎忙」——会按你的目标直接挑战。</p>
        <p className="m-0 mt-1.5 text-vantu-t4 text-vantu-memo-ink-muted">
          {signedIn ? "有目标或待办时，我会直接给你可点的下一步。" : "登录后能按你的目标开场；现在也能先聊。"}
        </p>
      </>
    );
  }
  return (
    <div className="vantu-empty text-vantu-t3" data-chat-opening>
      <p className="m-0 mb-1 text-vantu-t4 font-semibold">教练</p>
      {body}
    </div>
  );
}

/** The user's text of the nearest user turn before entry `index`. */
function questionBefore(history: readonly ChatHistoryEntry[], index: number): string {
  for (let i = index - 1; i >= 0; i -= 1) if (history[i].role === "user") return history[i].content;
  return "";
}

function Turn({
  entry,
  newest,
  question,
  uid,
}: {
  entry: ChatHistoryEntry;
  newest: boolean;
  question: string;
  uid: string;
}) {
  const enter = newest ? { initial: { opacity: 0, y: 8 }, animate: { opacity: 1, y: 0 } } : {};
  if (entry.role === "user") {
    return (
      <motion.div {...enter} className="flex justify-end" data-chat-role="user">
        <div className="vantu-break-text max-w-[85%] whitespace-pre-wrap rounded-vantu-lg bg-[var(--vantu-primary)] px-3 py-2 text-vantu-t3 text-[var(--vantu-on-primary)]">
          {entry.content}
        </div>
      </motion.div>
    );
  }
  return (
    <motion.div {...enter} className="flex justify-start" data-chat-role="assistant">
      <div className="min-w-0 max-w-[92%] rounded-vantu-lg bg-[var(--vantu-memo-bg)] px-3 py-2 text-vantu-t3">
        <ChatMarkdown content={entry.content} />
        <ReplyActions actions={entry.actions} uid={uid} />
        <ReplyTools answer={entry.content} question={question} uid={uid} />
      </div>
    </motion.div>
  );
}

export function ChatPanel({ initialDraft, onInitialDraftConsumed }: ChatPanelProps) {
  const session = useChatSession(initialDraft, onInitialDraftConsumed);
  const { history, sending, uid, sendChatText, setText } = session;
  const [colorId] = usePanelColor("chat");
  const composer = useRef<HTMLTextAreaElement | null>(null);
  const listEnd = useRef<HTMLDivElement | null>(null);
  const textArea = useCallback(() => composer.current, []);

  // A disabled composer (a turn is pending) cannot take the focus: it takes it once the turn is over.
  const focusPending = useRef(false);
  const focusComposer = useCallback(() => {
    const box = composer.current;
    if (!box) return;
    box.focus();
    focusPending.current = document.activeElement !== box;
  }, []);

  useEffect(() => {
    const focus = focusComposer;
    const timer = setTimeout(focus, FIRST_FOCUS_MS);
    const stop = onChatFocusRequest(focus);
    return () => {
      clearTimeout(timer);
      stop();
    };
  }, [focusComposer]);

  useEffect(() => {
    const onSinkText = (event: Event) => setText(String((event as CustomEvent<unknown>).detail ?? ""));
    const onSinkEnter = () => {
      const sink = document.querySelector<HTMLInputElement>("[data-vantu-key-sink]");
      void sendChatText(sink?.value ?? "");
      if (sink) sink.value = "";
      setText("");
    };
    window.addEventListener(SINK_TEXT_EVENT, onSinkText);
    window.addEventListener(SINK_ENTER_EVENT, onSinkEnter);
    return () => {
      window.removeEventListener(SINK_TEXT_EVENT, onSinkText);
      window.removeEventListener(SINK_ENTER_EVENT, onSinkEnter);
    };
  }, [sendChatText, setText]);

  // A finished turn gives the keys back to the composer.
  const wasSending = useRef(false);
  useEffect(() => {
    const finished = wasSending.current && !sending;
    wasSending.current = sending;
    const unfocused = document.activeElement === document.body || document.activeElement === null;
    if (finished && (focusPending.current || unfocused)) focusComposer();
  }, [sending, focusComposer]);

  useEffect(() => {
    const scroller = listEnd.current?.closest<HTMLElement>(".vantu-panel-scroll");
    if (scroller) scroller.scrollTop = scroller.scrollHeight;
  }, [history, sending]);

  return (
    <PanelSection
      aria-label="教练对话"
      data-component="PNL-CHAT"
      style={memoSurfaceStyle(colorId)}
      header={
        <PanelHeader
          title="与我对话"
          subtitle="教练 · 敢挑战 · 基于你的目标"
          bordered
          trailing={
            <button type="button" className="vantu-btn vantu-btn-text shrink-0" onClick={session.clear}>
              清空对话
            </button>
          }
          onClose={() => uiStore.getState().closePanels()}
          closeLabel="关闭对话"
        />
      }
      footer={
        <ChatComposer
          text={session.text}
          onTextChange={setText}
          sending={sending}
          recording={session.recording}
          onRecordingChange={session.setRecording}
          onSend={(text) => void sendChatText(text)}
          composerRef={composer}
          textArea={textArea}
        />
      }
    >
      <div className="flex flex-col gap-2.5 px-3 py-3">
        {history.length === 0 && !sending ? (
          <OpeningCard
            loading={session.insightLoading}
            insight={session.insight}
            signedIn={!!uid}
            onAsk={(question) => void sendChatText(question)}
          />
        ) : null}
        {history.map((entry, index) => (
          <Turn
            key={index}
            entry={entry}
            newest={index === history.length - 1}
            question={entry.role === "assistant" ? questionBefore(history, index) : ""}
            uid={uid}
          />
        ))}
        {sending ? (
          <div className="flex justify-start" role="status" aria-live="polite">
            <div className="rounded-vantu-lg bg-[var(--vantu-memo-bg)] px-3 py-2 text-vantu-t3 text-vantu-memo-ink-muted">
              正在思考<span aria-hidden="true">...</span>
            </div>
          </div>
        ) : null}
        <div ref={listEnd} />
      </div>
    </PanelSection>
  );
}
