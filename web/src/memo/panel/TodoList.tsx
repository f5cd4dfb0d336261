import { useRef, useState, type KeyboardEvent } from "react";
import { Check, Trash2 } from "lucide-react";
import { showAuthToast } from "@/auth/authStore";
import type { Memo } from "@/memo/memoCommands";
import { workStore } from "@/memo/work/workStore";
import { PanelEmpty, PanelLoading } from "@/shell/chrome";
import { KbHighlight } from "@/shell/keyboard/KbHighlight";
import { useListKeyboardNav } from "@/shell/keyboard/useListKeyboardNav";
import { trackUserAction } from "@/shell/telemetry";
import { DueDateField } from "@/memo/panel/DueDateField";
import { DateInput } from "@/shell/fields/DateInput";
import { displayOrder, relativeTime, rowsFor } from "@/memo/panel/memoText";
import { PendingBadge, usePending } from "@/memo/panel/PendingBadge";
import { MoreButton, type Paging } from "@/memo/panel/paging";
import { useEditBuffers } from "@/memo/panel/useEditBuffers";

const EMPTY_TEXT = "内容不能为空";

/** Enter without Shift, outside an input-method composition. */
const isPlainEnter = (event: KeyboardEvent) => event.key === "Enter" && !event.shiftKey && !event.nativeEvent.isComposing;

function Composer({ uid }: { uid: string }) {
  const [text, setText] = useState("");
  const [due, setDue] = useState("");
  const save = () => {
    const content = text.trim();
    if (!content) {
      showAuthToast(EMPTY_TEXT);
      return;
    }
    const memo = workStore
      .getState()
      .enqueueCreateMemo({ uid, content, kind: "todo", dueDate: due.trim() || null, goalId: null });
    setText("");
    setDue("");
    trackUserAction("create_memo", memo.id);
  };
  return (
    <div className="flex flex-col gap-2">
      <textarea
        rows={3}
        value={text}
        placeholder="写下待办…（Enter 保存）"
        data-vantu-first-field
        className="vantu-field resize-none"
        onChange={(e) => setText(e.target.value)}
        onKeyDown={(e) => {
          if (!isPlainEnter(e)) return;
          e.preventDefault();
          save();
        }}
      />
      <div className="flex items-center gap-2">
        <DateInput aria-label="到期日" value={due} className="vantu-field w-[9.5rem] px-2 py-1 text-vantu-t4" onChange={setDue} />
        <span className="flex-1" />
        <button type="button" className="vantu-btn vantu-btn-primary" disabled={!text.trim()} onClick={save}>
          保存
        </button>
      </div>
    </div>
  );
}

type RowProps = {
  memo: Memo;
  pending: boolean;
  buffer: string | undefined;
  editingDue: boolean;
  onType: (text: string) => void;
  onLeave: () => void;
  onToggle: () => void;
  onDelete: () => void;
  onDue: (value: string | null) => void;
  setEditingDue: (open: boolean) => void;
};

function TodoRow({ memo, pending, buffer, editingDue, onType, onLeave, onToggle, onDelete, onDue, setEditingDue }: RowProps) {
  const text = buffer ?? memo.content;
  return (
    <div className="flex items-start gap-2 px-1 py-1.5" data-memo-id={memo.id}>
      <button
        type="button"
        aria-label={memo.isDone ? "标为未完成" : "标为已完成"}
        className={`mt-1 inline-flex size-5 shrink-0 items-center justify-center rounded-full border border-solid p-0 ${
          memo.isDone
            ? "border-[var(--vantu-primary)] bg-[var(--vantu-primary)] text-[var(--vantu-on-primary)]"
            : "border-vantu-memo-ink-muted bg-transparent"
        }`}
        onClick={onToggle}
      >
        {memo.isDone ? <Check size={12} strokeWidth={3} aria-hidden="true" /> : null}
      </button>
      <div className="flex min-w-0 flex-1 flex-col gap-0.5">
        <textarea
          aria-label="待办内容"
          rows={rowsFor(text)}
          value={text}
          className={`w-full resize-none border-0 bg-transparent p-0 text-vantu-t2 text-vantu-memo-ink outline-none ${
            memo.isDone ? "line-through opacity-60" : ""
          }`}
          onChange={(e) => onType(e.target.value)}
          onBlur={onLeave}
        />
        <div className="flex items-center gap-2 text-vantu-t4">
          <span className="text-vantu-memo-ink-muted">
            {relativeTime(memo.createdAt)}
            <PendingBadge show={pending} />
          </span>
          {editingDue ? (
            <DueDateField initial={memo.dueDate ?? ""} onSave={onDue} onClose={() => setEditingDue(false)} />
          ) : (
            <button
              type="button"
              className={`border-0 bg-transparent p-0 ${memo.dueDate ? "text-[var(--vantu-primary)]" : "text-vantu-memo-ink-muted"}`}
              onClick={() => setEditingDue(true)}
            >
              {memo.dueDate ? memo.dueDate.slice(-5) : "设期"}
            </button>
          )}
        </div>
      </div>
      <button
        type="button"
        aria-label="删除"
        className="inline-flex size-7 shrink-0 items-center justify-center rounded-full border-0 bg-transparent p-0 text-vantu-memo-ink-muted"
        onClick={onDelete}
      >
        <Trash2 size={14} aria-hidden="true" />
      </button>
    </div>
  );
}

export function TodoList({ uid, loading, paging }: { uid: string; loading: boolean; paging: Paging }) {
  const todos = displayOrder(workStore((s) => s.memosTodo));
  const isPending = usePending();
  const [editingDue, setEditingDue] = useState<string | null>(null);
  const edits = useEditBuffers((tmpId, cloudId) => setEditingDue((open) => (open === tmpId ? cloudId : open)));
  const listRef = useRef<HTMLDivElement>(null);
  const store = () => workStore.getState();

  const focusRow = (index: number) => {
    listRef.current?.querySelectorAll<HTMLTextAreaElement>('textarea[aria-label="待办内容"]')[index]?.focus();
  };
  const nav = useListKeyboardNav(true, todos.length, focusRow);

  /** Leaving a to-do's text: a changed, non-blank text is saved without its trailing blanks. */
  const leave = (memo: Memo) => {
    const typed = edits.read(memo.id);
    edits.drop(memo.id);
    if (typed === undefined) return;
    const content = typed.trimEnd();
    if (!content.trim()) {
      showAuthToast(EMPTY_TEXT);
      return;
    }
    const stored = store().memosTodo.find((m) => m.id === memo.id)?.content ?? memo.content;
    if (content === stored) return;
    store().enqueueUpdateMemo(uid, "todo", memo.id, { content });
    showAuthToast("已保存");
  };

  return (
    <div className="flex flex-col gap-3 px-4 pb-4">
      <Composer uid={uid} />
      {loading ? (
        <PanelLoading />
      ) : todos.length === 0 ? (
        <PanelEmpty reason="还没有待办，在上面写一条" />
      ) : (
        <div ref={listRef} className="flex flex-col">
          {todos.map((memo, index) => (
            <KbHighlight key={edits.keyOf(memo.id)} active={index === nav.index} pressed={nav.pressed}>
              <TodoRow
                memo={memo}
                pending={isPending(memo.id)}
                buffer={edits.buffers[memo.id]}
                editingDue={editingDue === memo.id}
                onType={(text) => edits.set(memo.id, text)}
                onLeave={() => leave(memo)}
                onToggle={() => store().enqueueUpdateMemo(uid, "todo", memo.id, { isDone: !memo.isDone })}
                onDelete={() => store().enqueueDeleteMemo(uid, "todo", memo.id)}
                onDue={(dueDate) => store().enqueueUpdateMemo(uid, "todo", memo.id, { dueDate })}
                setEditingDue={(open) => setEditingDue(open ? memo.id : null)}
              />
            </KbHighlight>
          ))}
        </div>
      )}
      <MoreButton paging={paging} label="加载更多" />
    </div>
  );
}
