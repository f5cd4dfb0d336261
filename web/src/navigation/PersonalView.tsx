import type { ReactNode } from "react";
import { Trash2 } from "lucide-react";
import type { Bookmark } from "@/navigation/siteCommands";
import { SiteAvatar } from "@/navigation/SiteAvatar";
import type { UserWebsiteItem } from "@/navigation/userSiteCommands";
import { PanelEmpty } from "@/shell/chrome/PanelEmpty";
import { KbHighlight } from "@/shell/keyboard/KbHighlight";

type MySites = {
  items: UserWebsiteItem[];
  loading: boolean;
  confirmId: string | null;
  removingId: string | null;
  askRemove: (id: string) => void;
  remove: (id: string) => Promise<void>;
};

type PersonalViewProps = {
  signedIn: boolean;
  mySites: MySites;
  bookmarks: Bookmark[];
  activeIndex: number;
  pressed: boolean;
  onAdd: () => void;
  onOpenMySite: (site: UserWebsiteItem) => void;
  onOpenBookmark: (bookmark: Bookmark) => void;
};

function Row({ name, url, active, pressed, onOpen, children }: { name: string; url: string; active: boolean; pressed: boolean; onOpen: () => void; children?: ReactNode }) {
  return (
    <KbHighlight active={active} pressed={pressed}>
      <div className="flex min-w-0 items-center rounded-vantu-md bg-[var(--vantu-memo-input-bg)]">
        <button type="button" className="flex min-w-0 flex-1 cursor-pointer items-center gap-2.5 py-2 pl-3 text-left text-vantu-memo-ink" onClick={onOpen}>
          <SiteAvatar name={name} url={url} size={24} />
          <span className="min-w-0 flex-1 truncate text-vantu-t3 font-medium">{name}</span>
        </button>
        {children}
      </div>
    </KbHighlight>
  );
}

const heading = "m-0 text-vantu-t4 font-semibold text-vantu-memo-ink-muted";

/** The user's own sites (signed in only) above the bookmarks. */
export function PersonalView({ signedIn, mySites, bookmarks, activeIndex, pressed, onAdd, onOpenMySite, onOpenBookmark }: PersonalViewProps) {
  const own = signedIn ? mySites.items : [];
  return (
    <div className="flex flex-col gap-4">
      {signedIn ? (
        <section aria-label="我的站点">
          <div className="mb-2 flex items-center justify-between">
            <h3 className={heading}>我的站点</h3>
            <button type="button" className="vantu-btn vantu-btn-text" onClick={onAdd}>
              添加
            </button>
          </div>
          {mySites.loading && own.length === 0 ? (
            <p className="m-0 text-vantu-t4 text-vantu-memo-ink-muted">加载中</p>
          ) : own.length === 0 ? (
            <PanelEmpty reason="还没有我的站点，搜索后可添加到我的站点" />
          ) : (
            <div className="grid grid-cols-2 gap-2">
              {own.map((site, i) => {
                const confirming = mySites.confirmId === site.id;
                const removing = mySites.removingId === site.id;
                return (
                  <Row key={site.id} name={site.name} url={site.url} active={activeIndex === i} pressed={pressed} onOpen={() => onOpenMySite(site)}>
                    {confirming || removing ? (
                      <button
                        type="button"
                        className="shrink-0 cursor-pointer px-2 text-vantu-t4 text-[var(--vantu-danger,#d93025)] disabled:opacity-50"
                        disabled={removing || mySites.removingId !== null}
                        onClick={() => void mySites.remove(site.id)}
                      >
                        {removing ? "删除中" : "确认删除"}
                      </button>
                    ) : (
                      <button
                        type="button"
                        aria-label={`删除 ${site.name}`}
                        className="shrink-0 cursor-pointer px-3 py-2 text-vantu-memo-ink-muted"
                        onClick={() => mySites.askRemove(site.id)}
                      >
                        <Trash2 size={14} aria-hidden="true" />
                      </button>
                    )}
                  </Row>
                );
              })}
            </div>
          )}
        </section>
      ) : null}
      <section aria-label="个人常用">
        <h3 className={`${heading} mb-2`}>个人常用</h3>
        {bookmarks.length === 0 ? (
          <PanelEmpty reason={signedIn ? "还没有个人常用" : "登录后就能同步个人常用"} />
        ) : (
          <div className="grid grid-cols-2 gap-2">
            {bookmarks.map((bookmark, i) => (
              <Row
                key={bookmark.id || bookmark.url}
                name={bookmark.name}
                url={bookmark.url}
                active={activeIndex === own.length + i}
                pressed={pressed}
                onOpen={() => onOpenBookmark(bookmark)}
              />
            ))}
          </div>
        )}
      </section>
    </div>
  );
}
