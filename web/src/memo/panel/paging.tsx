import { useEffect, useRef, useState } from "react";
import { showAuthToast } from "@/auth/authStore";
import type { MemoKind } from "@/memo/memoCommands";
import { isTmpId } from "@/memo/work/tmpId";
import { memoListKey } from "@/memo/work/types";
import { workStore } from "@/memo/work/workStore";
import { networkErrorText } from "@/shell/commandErrors";

export type Paging = { hasMore: boolean; loadingMore: boolean; loadMore: () => void };

/** Reads the next page of a kind; the offset counts only memos the cloud already has. */
export function useMemoPaging(uid: string | null, kind: MemoKind): Paging {
  const hasMore = workStore((s) => s.memoHasMore[kind]);
  const [loadingMore, setLoadingMore] = useState(false);
  const reading = useRef(false);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const loadMore = () => {
    const store = workStore.getState();
    if (!uid || reading.current || !store.memoHasMore[kind]) return;
    const offset = store[memoListKey(kind)].filter((m) => !isTmpId(m.id)).length;
    reading.current = true;
    setLoadingMore(true);
    store
      .appendMemos(uid, kind, offset)
      .catch(() => showAuthToast(networkErrorText))
      .finally(() => {
        reading.current = false;
        if (mounted.current) setLoadingMore(false);
      });
  };

  return { hasMore, loadingMore, loadMore };
}

export function MoreButton({ paging, label, className = "" }: { paging: Paging; label: string; className?: string }) {
  if (!paging.hasMore) return null;
  return (
    <button
      type="button"
      className={`vantu-btn vantu-btn-muted self-center ${className}`}
      disabled={paging.loadingMore}
      onClick={paging.loadMore}
    >
      {paging.loadingMore ? "加载中…" : label}
    </button>
  );
}
