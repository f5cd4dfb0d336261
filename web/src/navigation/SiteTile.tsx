import { Star } from "lucide-react";
import { shortDescription } from "@/navigation/categorySites";
import { SiteAvatar } from "@/navigation/SiteAvatar";
import type { SearchItem } from "@/navigation/types";
import { KbHighlight } from "@/shell/keyboard/KbHighlight";

type SiteTileProps = {
  site: SearchItem;
  bookmarked: boolean;
  toggling: boolean;
  active: boolean;
  pressed: boolean;
  onOpen: (site: SearchItem) => void;
  onToggleBookmark: (site: SearchItem) => void;
};

/** One site: avatar, name, a short description and the way it is reached open it; the star keeps it. */
export function SiteTile({ site, bookmarked, toggling, active, pressed, onOpen, onToggleBookmark }: SiteTileProps) {
  const description = shortDescription(site.description);
  return (
    <KbHighlight active={active} pressed={pressed}>
      <div data-site-url={site.url} className="flex min-w-0 items-center rounded-vantu-md bg-[var(--vantu-memo-input-bg)]">
        <button
          type="button"
          className="flex min-w-0 flex-1 cursor-pointer items-center gap-2.5 py-2.5 pl-3 text-left text-vantu-memo-ink"
          onClick={() => onOpen(site)}
        >
          <SiteAvatar name={site.name} url={site.url} />
          <span className="min-w-0 flex-1">
            <span className="block truncate text-vantu-t3 font-medium">{site.name}</span>
            {description ? <span className="block truncate text-vantu-t4 text-vantu-memo-ink-muted">{description}</span> : null}
            <span className="block text-vantu-t4 text-vantu-memo-ink-muted">{site.needsProxy ? "需代理" : "直连"}</span>
          </span>
        </button>
        <button
          type="button"
          aria-label={bookmarked ? "移出个人常用" : "加入个人常用"}
          aria-pressed={bookmarked}
          disabled={toggling}
          className={`shrink-0 cursor-pointer px-3 py-2.5 disabled:opacity-50 ${bookmarked ? "text-[var(--vantu-primary)]" : "text-vantu-memo-ink-muted"}`}
          onClick={() => onToggleBookmark(site)}
        >
          <Star size={14} aria-hidden="true" fill={bookmarked ? "currentColor" : "none"} />
        </button>
      </div>
    </KbHighlight>
  );
}
