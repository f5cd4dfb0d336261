// The website directory: category columns, search with an address check, and the personal view.
import { Search } from "lucide-react";
import { lazy, Suspense, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { showAuthToast, useAuthStore } from "@/auth/authStore";
import { stashAddSitePrefill, takeAddSitePrefill, type AddSitePrefill } from "@/navigation/addSitePrefill";
import type { SiteSection } from "@/navigation/categorySites";
import { NavColumn } from "@/navigation/NavColumn";
import { navStore } from "@/navigation/navStore";
import { openSite } from "@/navigation/openSite";
import { PersonalView } from "@/navigation/PersonalView";
import { SearchEmptyState } from "@/navigation/SearchEmptyState";
import type { Bookmark } from "@/navigation/siteCommands";
import { prefillFromText } from "@/navigation/siteUrlRules";
import { SiteTile } from "@/navigation/SiteTile";
import type { SearchItem } from "@/navigation/types";
import { useBookmarkToggle } from "@/navigation/useBookmarkToggle";
import { useCategoryView } from "@/navigation/useCategoryView";
import { useMySites } from "@/navigation/useMySites";
import { useSiteSearch } from "@/navigation/useSiteSearch";
import type { CheckedSite, UserWebsiteItem } from "@/navigation/userSiteCommands";
import { PanelEmpty } from "@/shell/chrome/PanelEmpty";
import { PanelHeader } from "@/shell/chrome/PanelHeader";
import { PanelLoading } from "@/shell/chrome/PanelLoading";
import { PanelSection } from "@/shell/chrome/PanelSection";
import { useListKeyboardNav } from "@/shell/keyboard/useListKeyboardNav";
import { memoSurfaceStyle } from "@/shell/preferences/panelColors";
import { usePanelColor } from "@/shell/preferences/usePanelColor";
import { uiStore } from "@/shell/uiStore";

const AddSiteDialog = lazy(() => import("@/navigation/AddSiteDialog").then((m) => ({ default: m.AddSiteDialog })));

const SEARCH_FOCUS_DELAY_MS = 40;

type Entry = { websiteId: string | null; url: string; name: string; icon: string; category: string | null };

const fromResult = (s: SearchItem): Entry => ({ websiteId: s.id, url: s.url, name: s.name, icon: s.icon, category: s.category });
const fromBookmark = (b: Bookmark): Entry => ({ websiteId: b.websiteId, url: b.url, name: b.name, icon: b.icon, category: b.category });
const fromMySite = (s: UserWebsiteItem): Entry => ({ websiteId: null, url: s.url, name: s.name, icon: s.icon, category: s.category });
const fromChecked = (s: CheckedSite): Entry => ({ websiteId: s.id, url: s.url, name: s.name, icon: "", category: s.category });

export function NavPanel() {
  const [colorId] = usePanelColor("category");
  const uid = useAuthStore((s) => s.user?.uid ?? null);
  const bookmarks = navStore((s) => s.bookmarks);
  const [personal, setPersonal] = useState(false);
  // The dialog stays mounted after its first opening so that it can animate out.
  const [dialog, setDialog] = useState<{ open: boolean; prefill: AddSitePrefill | null }>({ open: false, prefill: null });
  const openDialog = (prefill: AddSitePrefill) => setDialog({ open: true, prefill });
  const searchRef = useRef<HTMLInputElement>(null);

  const leavePersonal = useCallback(() => setPersonal(false), []);
  const search = useSiteSearch(uid, leavePersonal);
  const searching = search.activeQuery !== null;
  const category = useCategoryView(uid, !searching && !personal);
  const mySites = useMySites(uid);
  const star = useBookmarkToggle(uid);

  useEffect(() => {
    const timer = setTimeout(() => searchRef.current?.focus(), SEARCH_FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  // A prefill stashed before a sign-in opens the dialog once a user is here.
  useEffect(() => {
    if (!uid) return;
    const prefill = takeAddSitePrefill();
    if (prefill) setDialog({ open: true, prefill });
  }, [uid]);

  const openAddDialog = (text: string, initialAction: "local" | "cloud") => {
    const prefill = { ...prefillFromText(text), initialAction };
    if (uid) {
      openDialog(prefill);
      return;
    }
    stashAddSitePrefill(prefill);
    const ui = uiStore.getState();
    ui.setResumePanelAfterAuth("category");
    ui.openPanel("login");
  };

  const showMySites = () => {
    void mySites.reload();
    search.clearSearch();
    setPersonal(true);
  };

  const togglePersonal = () => {
    search.clearSearch();
    setPersonal((on) => !on);
  };

  const chooseLevelOne = (id: string) => {
    search.clearSearch();
    setPersonal(false);
    category.chooseLevelOne(id);
  };
  const chooseLevelTwo = (id: string) => {
    search.clearSearch();
    setPersonal(false);
    category.chooseLevelTwo(id);
  };

  const sections: SiteSection[] = category.sections;
  const entries: Entry[] = useMemo(() => {
    if (personal) return [...(uid ? mySites.items.map(fromMySite) : []), ...bookmarks.map(fromBookmark)];
    if (searching) return search.results.map(fromResult);
    return sections.flatMap((s) => s.sites.map(fromResult));
  }, [personal, uid, mySites.items, bookmarks, searching, search.results, sections]);

  const nav = useListKeyboardNav(!dialog.open, entries.length, (i) => {
    const entry = entries[i];
    if (entry) openSite(entry);
  });
  const activeUrl = entries[nav.index]?.url;

  const bookmarkedUrls = useMemo(() => new Set(bookmarks.map((b) => b.url)), [bookmarks]);
  const tiles = (sites: SearchItem[]) => (
    <div className="grid grid-cols-2 gap-2 min-[640px]:grid-cols-3">
      {sites.map((site, i) => (
        <SiteTile
          key={`${site.id ?? site.url}-${i}`}
          site={site}
          bookmarked={bookmarkedUrls.has(site.url)}
          toggling={star.togglingUrl === site.url}
          active={site.url === activeUrl}
          pressed={nav.pressed}
          onOpen={(s) => openSite(fromResult(s))}
          onToggleBookmark={(s) => void star.toggle(s)}
        />
      ))}
    </div>
  );
  const errorLine = (text: string | null) =>
    text ? (
      <p role="alert" className="m-0 mb-2 text-vantu-t4 text-[var(--vantu-danger,#d93025)]">
        {text}
      </p>
    ) : null;

  const exact = search.checkResult?.exact ?? null;
  let body;
  if (personal) {
    body = (
      <PersonalView
        signedIn={uid !== null}
        mySites={mySites}
        bookmarks={bookmarks}
        activeIndex={nav.index}
        pressed={nav.pressed}
        onAdd={() => openAddDialog("", "local")}
        onOpenMySite={(s) => openSite(fromMySite(s))}
        onOpenBookmark={(b) => openSite(fromBookmark(b))}
      />
    );
  } else if (searching) {
    body = (
      <div>
        {search.loading ? <PanelLoading /> : null}
        {errorLine(search.error ?? star.error)}
        {exact && search.results.length > 0 ? (
          <div className="mb-2 flex items-center gap-2 text-vantu-t3 text-vantu-memo-ink">
            <span className="min-w-0 flex-1 truncate">站内已收录：{exact.name}</span>
            <button type="button" className="vantu-btn vantu-btn-text" onClick={() => openSite(fromChecked(exact))}>
              打开
            </button>
          </div>
        ) : null}
        {!search.loading && search.results.length === 0 ? (
          <SearchEmptyState
            check={search.checkResult}
            onOpenExact={() => exact && openSite(fromChecked(exact))}
            onAdd={(action) => openAddDialog(search.activeQuery ?? "", action)}
          />
        ) : (
          tiles(search.results)
        )}
      </div>
    );
  } else {
    body = (
      <div className="flex gap-3">
        <NavColumn label="职能" nodes={category.levelOneNodes} selected={category.levelOne} onSelect={chooseLevelOne} />
        <NavColumn label="方向" nodes={category.levelTwoNodes} selected={category.levelTwo} onSelect={chooseLevelTwo} />
        <div className="min-w-0 flex-1">
          {category.loading && sections.length === 0 ? <PanelLoading /> : null}
          {errorLine(category.error ?? star.error)}
          {sections.map((section) => (
            <section key={section.id} aria-label={section.title} className="mb-3">
              <h3 className="m-0 mb-2 text-vantu-t4 font-semibold text-vantu-memo-ink-muted">{section.title}</h3>
              {tiles(section.sites)}
            </section>
          ))}
          {sections.length === 0 && !category.error && !category.loading ? <PanelEmpty reason="这个方向还没有网站" /> : null}
        </div>
      </div>
    );
  }

  return (
    <PanelSection
      aria-label="网站导航"
      data-component="NAV-002"
      style={memoSurfaceStyle(colorId)}
      header={
      <PanelHeader
        title="导航"
        trailing={
          <div className="flex shrink-0 items-center gap-1">
            <button type="button" className="vantu-btn vantu-btn-ghost" onClick={() => showAuthToast("即将开放")}>
              全网加速
            </button>
            <button
              type="button"
              aria-pressed={personal}
              className={`vantu-btn ${personal ? "vantu-btn-primary" : "vantu-btn-ghost"}`}
              onClick={togglePersonal}
            >
              个人常用
            </button>
          </div>
        }
      >
        <div className="relative">
          <Search size={14} aria-hidden="true" className="pointer-events-none absolute top-1/2 left-3 -translate-y-1/2 text-vantu-memo-ink-muted" />
          <input
            ref={searchRef}
            type="search"
            placeholder="搜索网站"
            aria-label="搜索网站"
            className="vantu-field pl-8"
            value={search.searchText}
            onChange={(event) => search.setSearchText(event.target.value)}
          />
        </div>
      </PanelHeader>
      }
    >
      <div className="px-4 pt-1 pb-4">{body}</div>
      {dialog.prefill ? (
        <Suspense fallback={null}>
          <AddSiteDialog
            open={dialog.open}
            colorId={colorId}
            prefill={dialog.prefill}
            onClose={() => setDialog((d) => ({ ...d, open: false }))}
            onLocalAdded={showMySites}
            onOpenMySites={showMySites}
          />
        </Suspense>
      ) : null}
    </PanelSection>
  );
}
