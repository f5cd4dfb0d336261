import { useEffect, useRef, useState } from "react";
import type { Memo } from "@/memo/memoCommands";
import { workStore } from "@/memo/work/workStore";
import { PanelEmpty, PanelLoading } from "@/shell/chrome";
import { trackUserAction } from "@/shell/telemetry";
import { displayOrder, noteTitle } from "@/memo/panel/memoText";
import { PendingBadge, usePending } from "@/memo/panel/PendingBadge";
import { MoreButton, type Paging } from "@/memo/panel/paging";
import { useEditBuffers } from "@/memo/panel/useEditBuffers";

const AUTOSAVE_MS = 450;
const NEW_PAGE_TEXT = "新记事";

/** The page to show after one is deleted: the next one, else the one before, else none. */
function neighbourOf(pages: readonly Memo[], id: string): string | null {
  const at = pages.findIndex((p) => p.id === id);
  if (at < 0) return null;
  return pages[at + 1]?.id ?? pages[at - 1]?.id ?? null;
}

export function NoteList({ uid, loading, paging }: { uid: string; loading: boolean; paging: Paging }) {
  const pages = displayOrder(workStore((s) => s.memosNote));
  const isPending = usePending();
  const [selected, setSelected] = useState<string | null>(null);
  const [confirming, setConfirming] = useState(false);
  const edits = useEditBuffers((tmpId, cloudId) => setSelected((id) => (id === tmpId ? cloudId : id)));
  const editorRef = useRef<HTMLTextAreaElement>(null);
  const store = () => workStore.getState();

  // Keep a page selected while there are pages: the first one when the selection went away.
  const firstId = pages[0]?.id ?? null;
  const selectionGone = selected === null || !pages.some((p) => p.id === selected);
  useEffect(() => {
    if (!selectionGone) return;
    setSelected(firstId);
    setConfirming(false);
  }, [selectionGone, firstId]);

  const current = pages.find((p) => p.id === selected) ?? null;

  /** An autosave that fires: saves a changed, non-blank text of a page that still exists. */
  const save = (id: string) => {
    const text = edits.read(id);
    const stored = store().memosNote.find((p) => p.id === id);
    if (text === undefined || !stored || text === stored.content || !text.trim()) return;
    store().enqueueUpdateMemo(uid, "note", id, { content: text });
  };

  const type = (id: string, text: string) => {
    edits.set(id, text);
    edits.schedule(id, AUTOSAVE_MS, save);
  };

  const createPage = () => {
    const memo = store().enqueueCreateMemo({ uid, content: NEW_PAGE_TEXT, kind: "note", dueDate: null, goalId: null });
    edits.set(memo.id, NEW_PAGE_TEXT);
    setSelected(memo.id);
    setConfirming(false);
    trackUserAction("create_memo", memo.id);
    setTimeout(() => {
      editorRef.current?.focus();
      editorRef.current?.select();
    }, 40);
  };

  const deletePage = () => {
    if (!current) return;
    const next = neighbourOf(pages, current.id);
    store().enqueueDeleteMemo(uid, "note", current.id);
    edits.cancel(current.id);
    edits.drop(current.id);
    setSelected(next);
    setConfirming(false);
  };

  return (
    <div className="flex min-h-0 flex-col gap-2 px-4 pb-4">
      <div className="flex items-center gap-2">
        <button type="button" className="vantu-btn vantu-btn-primary" onClick={createPage}>
          新建
        </button>
        <span className="flex-1" />
        {confirming ? (
          <>
            <span className="text-vantu-t4 text-[var(--vantu-error)]">要删除这一页？</span>
            <button type="button" className="vantu-btn bg-[var(--vantu-error)] text-white" onClick={deletePage}>
              删除
            </button>
            <button type="button" className="vantu-btn vantu-btn-muted" onClick={() => setConfirming(false)}>
              取消
            </button>
          </>
        ) : (
          <button
            type="button"
            className="vantu-btn vantu-btn-muted"
            disabled={!current}
            onClick={() => setConfirming(true)}
          >
            删除
          </button>
        )}
      </div>
      {loading ? (
        <PanelLoading />
      ) : pages.length === 0 ? (
        <PanelEmpty reason="还没有记事，点「新建」开一页" />
      ) : (
        <div className="flex min-h-[16rem] gap-3">
          <nav aria-label="记事插页" className="flex w-32 shrink-0 flex-col gap-1 overflow-y-auto">
            {pages.map((page) => (
              <button
                key={edits.keyOf(page.id)}
                type="button"
                aria-current={page.id === selected ? "true" : undefined}
                className={`truncate rounded-vantu-md border-0 px-2 py-1.5 text-left text-vantu-t3 ${
                  page.id === selected ? "bg-[var(--vantu-memo-cancel-bg)] font-semibold" : "bg-transparent"
                }`}
                onClick={() => setSelected(page.id)}
              >
                {noteTitle(edits.buffers[page.id] ?? page.content)}
                <PendingBadge show={isPending(page.id)} />
              </button>
            ))}
            <MoreButton paging={paging} label="更多" className="mt-1" />
          </nav>
          <textarea
            ref={editorRef}
            aria-label="记事正文"
            data-vantu-first-field
            className="vantu-field min-h-[16rem] flex-1 resize-none"
            value={current ? (edits.buffers[current.id] ?? current.content) : ""}
            disabled={!current}
            onChange={(e) => current && type(current.id, e.target.value)}
          />
        </div>
      )}
    </div>
  );
}
