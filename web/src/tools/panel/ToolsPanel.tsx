import { Search } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState, type RefObject } from "react";
import { PanelEmpty } from "@/shell/chrome/PanelEmpty";
import { PanelHeader } from "@/shell/chrome/PanelHeader";
import { PanelSection } from "@/shell/chrome/PanelSection";
import { openExternalUrl } from "@/shell/openExternalUrl";
import { memoSurfaceStyle } from "@/shell/preferences/panelColors";
import { usePanelColor } from "@/shell/preferences/usePanelColor";
import { useListKeyboardNav } from "@/shell/keyboard/useListKeyboardNav";
import { productSiteUrl } from "@/shell/productSite";
import { logSearch, logToolUse } from "@/shell/telemetry";
import { toolBySlug } from "@/tools/catalog/toolCatalog";
import { toolFavourites } from "@/tools/catalog/toolFavourites";
import { ToolHost } from "@/tools/registry/ToolHost";
import { initialSelection, reconcileSelection, selectGroup, type Selection } from "@/tools/panel/selection";
import { useSiteCatalog } from "@/tools/panel/siteCatalog";
import { GroupNav, SubGroupNav, SwapColumn } from "@/tools/panel/ToolsColumns";
import { ToolRow } from "@/tools/panel/ToolRow";
import {
  absoluteItemUrl,
  buildToolsModel,
  isFavouriteItem,
  searchItems,
  toggleItemFavourite,
  type DisplayItem,
} from "@/tools/panel/toolsModel";
import { useToolOpening } from "@/tools/panel/useToolOpening";

const SEARCH_LOG_DELAY_MS = 400;
const SEARCH_FOCUS_DELAY_MS = 40;
const PANEL_LABEL = "效率工具";

/** The tools panel: lists, searches and marks the tools, and opens one at a time. */
export function ToolsPanel() {
  const [colorId] = usePanelColor("tools");
  const siteCatalog = useSiteCatalog();
  const model = useMemo(() => buildToolsModel(siteCatalog), [siteCatalog]);

  const [chosen, setChosen] = useState<Selection>(() => initialSelection(model));
  const selection = reconcileSelection(model, chosen);
  if (selection !== chosen) setChosen(selection);

  const [query, setQuery] = useState("");
  const [favourites, setFavourites] = useState<string[]>(() => toolFavourites.read());
  const { openSlug, prefill, ready, openTool, closeTool } = useToolOpening();
  const searchRef = useRef<HTMLInputElement>(null);

  const searching = query.trim() !== "";
  const list = useMemo(
    () => (searching ? searchItems(model, query) : model.items.filter((i) => i.l2 === selection.subGroup)),
    [model, query, searching, selection.subGroup],
  );

  useEffect(() => {
    const text = query.trim();
    if (!text) return;
    const timer = setTimeout(() => logSearch(text), SEARCH_LOG_DELAY_MS);
    return () => clearTimeout(timer);
  }, [query]);

  const listing = openSlug === null;
  useEffect(() => {
    if (!listing) return;
    const timer = setTimeout(() => searchRef.current?.focus(), SEARCH_FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [listing]);

  const openItem = useCallback(
    (item: DisplayItem) => {
      if (item.localSlug) openTool(item.localSlug);
      else if (item.href) {
        logToolUse(item.id);
        void openExternalUrl(absoluteItemUrl(item.href, productSiteUrl));
      }
    },
    [openTool],
  );

  // Toggled on the list this panel holds, so the star still changes when storage refuses writes.
  const toggleFavourite = useCallback(
    (item: DisplayItem) => {
      const next = toggleItemFavourite(favourites, item);
      toolFavourites.write(next);
      setFavourites(next);
    },
    [favourites],
  );

  const nav = useListKeyboardNav(listing, list.length, (index) => {
    const item = list[index];
    if (item) openItem(item);
  });
  const activeId = list[nav.index]?.id;

  if (openSlug !== null) {
    return (
      <PanelSection
        aria-label={PANEL_LABEL}
        data-component="PNL-TOOLS"
        style={memoSurfaceStyle(colorId)}
        header={<PanelHeader title={toolBySlug(openSlug)?.name ?? openSlug} backLabel="返回列表" onBack={closeTool} />}
      >
        <div className="min-h-[320px] px-4 pb-4" data-tool-slug={openSlug}>
          {ready ? <ToolHost key={openSlug} slug={openSlug} initialInput={prefill} /> : null}
        </div>
      </PanelSection>
    );
  }

  const rows = (items: DisplayItem[], columns: string) => (
    <div className={`grid gap-2 ${columns}`}>
      {items.map((item, i) => (
        <ToolRow
          key={`${item.id}-${i}`}
          item={item}
          favourite={isFavouriteItem(item, favourites)}
          active={item.id === activeId && items.findIndex((x) => x.id === activeId) === i}
          pressed={nav.pressed}
          onOpen={openItem}
          onToggleFavourite={toggleFavourite}
        />
      ))}
    </div>
  );

  return (
    <PanelSection
      aria-label={PANEL_LABEL}
      data-component="PNL-TOOLS"
      style={memoSurfaceStyle(colorId)}
      header={
        <PanelHeader title="工具">
          <SearchBox inputRef={searchRef} value={query} onChange={setQuery} />
        </PanelHeader>
      }
    >
      {/* Room above the first row, which lifts while it is the keyboard's row. */}
      <div className="px-4 pt-1 pb-4">
        {searching ? (
          list.length ? (
            rows(list, "grid-cols-2 sm:grid-cols-3")
          ) : (
            <PanelEmpty reason="没有叫这个名字的工具，换个词试试" />
          )
        ) : (
          <div className="flex gap-3">
            <GroupNav groups={model.groups} selected={selection.group} onSelect={(id) => setChosen(selectGroup(model, id))} />
            <nav aria-label="工具方向" className="w-[144px] shrink-0">
              <SwapColumn swapKey={selection.group}>
                <SubGroupNav
                  subGroups={model.subGroups.filter((s) => s.l1 === selection.group)}
                  selected={selection.subGroup}
                  onSelect={(id) => setChosen({ group: selection.group, subGroup: id })}
                />
              </SwapColumn>
            </nav>
            <SwapColumn swapKey={`${selection.group}/${selection.subGroup}`} className="min-w-0 flex-1">
              {list.length ? rows(list, "grid-cols-2") : <PanelEmpty reason="这个方向还没有工具" />}
            </SwapColumn>
          </div>
        )}
      </div>
    </PanelSection>
  );
}

function SearchBox({ inputRef, value, onChange }: { inputRef: RefObject<HTMLInputElement | null>; value: string; onChange: (text: string) => void }) {
  return (
    <div className="relative">
      <Search size={14} aria-hidden="true" className="pointer-events-none absolute top-1/2 left-3 -translate-y-1/2 text-vantu-memo-ink-muted" />
      <input
        ref={inputRef}
        type="search"
        placeholder="搜索工具"
        aria-label="搜索工具"
        className="vantu-field pl-8"
        value={value}
        onChange={(event) => onChange(event.target.value)}
      />
    </div>
  );
}
