import { mastheadDate } from "@/news/shanghaiDate";

export type EditionFlags = {
  delayed: boolean;
  usingMock: boolean;
  fromLiveFeed: boolean;
  loadError: string | null;
  refreshing: boolean;
};

function standfirst(editionDate: string, flags: EditionFlags): string {
  const line = flags.usingMock
    ? `离线快照 · ${editionDate}`
    : flags.fromLiveFeed
      ? "最新资讯 · 实时汇编"
      : "今天 · 给创业者看的一张报纸";
  return flags.delayed && !flags.usingMock ? `${line} · 今日延迟` : line;
}

export function NewsMasthead({ editionDate, flags, onRefresh }: { editionDate: string; flags: EditionFlags; onRefresh: () => void }) {
  return (
    <header className="flex items-end justify-between gap-3 border-0 border-b border-solid border-vantu-memo-hairline pb-3 text-vantu-memo-ink">
      <div className="min-w-0">
        <h2 className="m-0 font-serif text-vantu-28 font-bold leading-tight">Vantu 日报</h2>
        <p className="m-0 mt-1 truncate text-vantu-t4 text-vantu-memo-ink-muted">{standfirst(editionDate, flags)}</p>
      </div>
      <div className="flex shrink-0 flex-col items-end gap-1">
        <span className="text-vantu-t4 font-medium tabular-nums">{mastheadDate(editionDate)}</span>
        <button
          type="button"
          aria-label="刷新报纸"
          className="vantu-btn vantu-btn-muted px-3 py-1"
          disabled={flags.refreshing}
          onClick={onRefresh}
        >
          {flags.refreshing ? "刷新中…" : "刷新"}
        </button>
      </div>
    </header>
  );
}

export function newsFooterLine(editionDate: string, flags: EditionFlags): string {
  if (flags.usingMock) return `离线快照 · ${editionDate}${flags.loadError ? ` · ${flags.loadError}` : ""}`;
  return flags.fromLiveFeed ? "Vantu 日报 · 最新资讯" : "Vantu 日报 · 全员同一期";
}
