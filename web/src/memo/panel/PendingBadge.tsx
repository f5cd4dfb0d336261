import { useMemo } from "react";
import { pendingIds } from "@/memo/work/merge";
import { isTmpId } from "@/memo/work/tmpId";
import { workStore } from "@/memo/work/workStore";

/** The store's pending test, redrawn whenever the queue changes. */
export function usePending(): (id: string) => boolean {
  const outbox = workStore((s) => s.outbox);
  return useMemo(() => {
    const queued = pendingIds(outbox);
    return (id: string) => isTmpId(id) || queued.has(id);
  }, [outbox]);
}

export function PendingBadge({ show }: { show: boolean }) {
  return show ? <span className="text-[11px] text-vantu-memo-ink-muted">·待同步</span> : null;
}
