import { useState, type ReactNode } from "react";
import { useAuthStore } from "@/auth/authStore";
import {
  useAccountPreferences,
  useCatalogCheck,
  useLaunchAtLogin,
  useManualUpdateCheck,
} from "@/menus/useAccountMenuState";
import { isDesktopShell } from "@/shell/bridge";
import { linkBrowserChoices, linkBrowserLabel } from "@/shell/preferences/linkBrowser";
import { memoColors, memoSurfaceStyle, type ColorId } from "@/shell/preferences/panelColors";
import type { FontSize } from "@/shell/preferences/uiPreferences";
import { uiStore } from "@/shell/uiStore";

export type AccountMenuProps = {
  currentVersion: string;
  onLogout: () => void;
};

const fontSizes: readonly { id: FontSize; label: string }[] = [
  { id: "sm", label: "小" },
  { id: "md", label: "中" },
  { id: "lg", label: "大" },
];

const rowClass =
  "flex w-full items-center justify-between gap-3 rounded-[10px] border-0 bg-transparent px-3 py-2 text-left text-vantu-t2 text-[var(--color-vantu-memo-ink)] enabled:hover:bg-[var(--vantu-memo-input-bg)] disabled:cursor-not-allowed disabled:opacity-50";

function Heading({ children }: { children: ReactNode }) {
  return <div className="px-3 pb-1.5 pt-2 text-vantu-t5 font-semibold text-vantu-memo-ink-muted">{children}</div>;
}

function Divider() {
  return <div role="separator" className="mx-3 my-1 h-px bg-[var(--color-vantu-memo-hairline)]" />;
}

function ColorSwatches({ selected, onChoose }: { selected: ColorId; onChoose: (id: ColorId) => void }) {
  return (
    <div role="group" aria-label="颜色" className="pb-2">
      <Heading>颜色</Heading>
      <div className="flex items-center gap-2.5 px-3">
        {memoColors.map((colour) => {
          const isSelected = colour.id === selected;
          return (
            <button
              key={colour.id}
              type="button"
              role="menuitem"
              aria-label={colour.name}
              title={colour.name}
              aria-pressed={isSelected}
              className="size-7 rounded-full border-0 p-0"
              style={{
                background: colour.background,
                boxShadow: isSelected
                  ? "0 0 0 2px var(--color-vantu-memo-ink)"
                  : "inset 0 0 0 1px rgb(0 0 0 / 12%)",
              }}
              onClick={() => onChoose(colour.id)}
            />
          );
        })}
      </div>
    </div>
  );
}

function FontSizeSegments({ selected, onChoose }: { selected: FontSize; onChoose: (size: FontSize) => void }) {
  return (
    <div role="group" aria-label="文字大小" className="pb-2">
      <Heading>文字大小</Heading>
      <div className="mx-3 flex rounded-full bg-[var(--vantu-memo-input-bg)] p-0.5">
        {fontSizes.map((size) => (
          <button
            key={size.id}
            type="button"
            role="menuitem"
            aria-pressed={size.id === selected}
            className={`vantu-chip flex-1 justify-center border-0 ${size.id === selected ? "vantu-chip-active" : "bg-transparent"}`}
            onClick={() => onChoose(size.id)}
          >
            {size.label}
          </button>
        ))}
      </div>
    </div>
  );
}

function BrowserChoices({
  choices,
  installed,
  selected,
  onChoose,
}: {
  choices: readonly string[];
  installed: readonly string[];
  selected: string;
  onChoose: (id: string) => void;
}) {
  return (
    <div role="group" aria-label="打开外链用" className="pb-1">
      <Heading>打开外链用</Heading>
      {choices.map((id) => {
        const usable = id === "system" || installed.includes(id);
        return (
          <button
            key={id}
            type="button"
            role="menuitemradio"
            aria-checked={id === selected}
            disabled={!usable}
            className={rowClass}
            onClick={() => onChoose(id)}
          >
            <span>{linkBrowserLabel(id, installed)}</span>
            <span aria-hidden="true" className="text-[var(--vantu-primary)]">
              {id === selected ? "✓" : ""}
            </span>
          </button>
        );
      })}
    </div>
  );
}

function ValueRow({
  label,
  value,
  title,
  disabled,
  pressed,
  onClick,
}: {
  label: string;
  value: string;
  title?: string;
  disabled?: boolean;
  pressed?: boolean;
  onClick: () => void;
}) {
  return (
    <button type="button" role="menuitem" aria-pressed={pressed} disabled={disabled} className={rowClass} onClick={onClick}>
      <span>{label}</span>
      <span title={title} className="max-w-[9rem] truncate text-vantu-t4 text-vantu-memo-ink-muted">
        {value}
      </span>
    </button>
  );
}

/** The account menu under the bar's account button: who is signed in and the user's settings. */
export function AccountMenu({ currentVersion, onLogout }: AccountMenuProps) {
  const user = useAuthStore((s) => s.user);
  const uid = user?.uid ?? null;
  const [inShell] = useState(isDesktopShell);
  const prefs = useAccountPreferences(uid);
  const launch = useLaunchAtLogin(inShell);
  const update = useManualUpdateCheck();
  const catalog = useCatalogCheck();
  const ui = uiStore.getState();
  const browserChoices = linkBrowserChoices(prefs.installed);

  return (
    <div className="relative h-full" data-component="PNL-ACCOUNT">
      <button
        type="button"
        aria-label="关闭账户菜单"
        tabIndex={-1}
        className="fixed inset-0 cursor-default border-0 bg-transparent p-0"
        onClick={() => ui.closeAccountMenu()}
      />
      <div
        role="menu"
        aria-label="账户菜单"
        className="vantu-panel-scroll absolute right-0 top-[10px] w-[300px] overflow-y-auto rounded-vantu-md border p-1.5"
        // At most 560 points, and never past the bottom of the window.
        style={memoSurfaceStyle(prefs.colorId, { maxHeight: "min(560px, calc(100% - 10px))" })}
        onClick={(event) => event.stopPropagation()}
      >
        {user ? (
          <div title={user.email} className="truncate px-3 py-2 text-vantu-t2 text-vantu-memo-ink-muted">
            {user.email}
          </div>
        ) : (
          <button type="button" role="menuitem" className={rowClass} onClick={() => ui.openPanel("login")}>
            点击登录
          </button>
        )}
        <Divider />
        <ColorSwatches selected={prefs.colorId} onChoose={prefs.chooseColor} />
        <FontSizeSegments selected={prefs.fontSize} onChoose={prefs.chooseFontSize} />
        {browserChoices.length ? (
          <BrowserChoices
            choices={browserChoices}
            installed={prefs.installed}
            selected={prefs.browser}
            onChoose={prefs.chooseBrowser}
          />
        ) : null}
        <Divider />
        {inShell ? (
          <ValueRow
            label="开机自启"
            value={launch.busy ? "…" : launch.enabled ? "开" : "关"}
            pressed={launch.enabled}
            disabled={launch.busy}
            onClick={() => void launch.toggle()}
          />
        ) : null}
        {inShell ? (
          <ValueRow
            label={update.running ? "正在检查…" : "检查更新"}
            value={currentVersion || "…"}
            onClick={() => void update.start()}
          />
        ) : null}
        <ValueRow
          label={catalog.running ? "正在检查目录…" : "检查目录更新"}
          value={catalog.label}
          title={catalog.label}
          onClick={() => void catalog.start()}
        />
        {user ? (
          <>
            <Divider />
            <button type="button" role="menuitem" className={rowClass} onClick={() => ui.openOccupationPicker("edit")}>
              偏好设置
            </button>
            <button type="button" role="menuitem" className={rowClass} onClick={onLogout}>
              退出登录
            </button>
          </>
        ) : null}
      </div>
    </div>
  );
}
