import type { SiteCheckResult } from "@/navigation/userSiteCommands";
import { PanelEmpty } from "@/shell/chrome/PanelEmpty";

type SearchEmptyStateProps = {
  check: SiteCheckResult | null;
  onOpenExact: () => void;
  onAdd: (initialAction: "local" | "cloud") => void;
};

/** No result: the listed site, the user's pending submission, or the ways to add it. */
export function SearchEmptyState({ check, onOpenExact, onAdd }: SearchEmptyStateProps) {
  if (check?.exact) {
    return <PanelEmpty reason={`站内已收录：${check.exact.name}`} actionLabel="打开" onAction={onOpenExact} />;
  }
  if (check?.ownPending) {
    return <PanelEmpty reason={`你已提交「${check.ownPending.name}」，审核中`} actionLabel="添加到我的站点" onAction={() => onAdd("local")} />;
  }
  return (
    <PanelEmpty reason="没找到这个站">
      <p className="m-0 text-vantu-t4 text-vantu-memo-ink-muted">可以存到我的站点，或提交收录（需审核）</p>
      <div className="flex gap-2">
        <button type="button" className="vantu-btn vantu-btn-primary" onClick={() => onAdd("local")}>
          添加到我的站点
        </button>
        <button type="button" className="vantu-btn vantu-btn-muted" onClick={() => onAdd("cloud")}>
          提交收录
        </button>
      </div>
    </PanelEmpty>
  );
}
