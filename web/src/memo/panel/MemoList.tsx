import { useEffect, useState } from "react";
import { showAuthToast, useAuthStore } from "@/auth/authStore";
import type { MemoKind } from "@/memo/memoCommands";
import { memoListKey } from "@/memo/work/types";
import { workStore } from "@/memo/work/workStore";
import { PanelEmpty } from "@/shell/chrome";
import { networkErrorText } from "@/shell/commandErrors";
import { NoteList } from "@/memo/panel/NoteList";
import { useMemoPaging } from "@/memo/panel/paging";
import { TodoList } from "@/memo/panel/TodoList";

/**
 * Loads a kind for the signed-in user: what is stored shows at once, queued changes are sent,
 * and the cloud's first page is merged in. A failed read is shown only when nothing could be.
 */
function useMemoLoad(uid: string | null, kind: MemoKind): boolean {
  const [loading, setLoading] = useState(false);
  useEffect(() => {
    if (!uid) return;
    let shown = true;
    const store = workStore.getState();
    const held = store.uid === uid && store[memoListKey(kind)].length > 0;
    const had = store.hydrate(uid).hadMemos || held;
    setLoading(!had);
    void store.flushOutbox();
    store
      .syncMemos(uid, kind)
      .catch(() => {
        if (!had && shown) showAuthToast(networkErrorText);
      })
      .finally(() => {
        if (shown) setLoading(false);
      });
    return () => {
      shown = false;
    };
  }, [uid, kind]);
  return loading;
}

export function MemoList({ kind }: { kind: MemoKind }) {
  const uid = useAuthStore((s) => s.user?.uid ?? null);
  const loading = useMemoLoad(uid, kind);
  const paging = useMemoPaging(uid, kind);
  if (!uid) {
    return (
      <div className="px-4 pb-4">
        <PanelEmpty reason="登录后就能把待办和记事存在云端" />
      </div>
    );
  }
  return kind === "todo" ? (
    <TodoList key={uid} uid={uid} loading={loading} paging={paging} />
  ) : (
    <NoteList key={uid} uid={uid} loading={loading} paging={paging} />
  );
}
