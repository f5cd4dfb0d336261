// The application menu, built through the shell's menu service: "Vantu" (About, the update
// check, Quit), "编辑", and three menus that mirror the account menu's preferences.
import { currentUid, showAuthToast } from "@/auth/authStore";
import { settleLinkBrowser, usableLinkBrowser } from "@/menus/linkBrowserChoice";
import {
  appendMenuItems,
  newImage,
  newMenuItem,
  setAsApplicationMenu,
  setMenuItemChecked,
  setMenuItemEnabled,
  setMenuItemText,
  type MenuOptions,
  type PredefinedItem,
} from "@/menus/shellServices";
import { fetchInstalledBrowsers, linkBrowserLabel, linkBrowsers, writeLinkBrowser } from "@/shell/preferences/linkBrowser";
import { isColorId, memoColors, type ColorId } from "@/shell/preferences/panelColors";
import {
  readUiColor,
  readUiFontSize,
  writeUiColor,
  writeUiFontSize,
  type FontSize,
} from "@/shell/preferences/uiPreferences";
import { runManualUpdateCheck } from "@/update";

export const CHECK_UPDATE_ID = "vantu-check-update";
const COLOR_PREFIX = "vantu-color-";
const FONT_PREFIX = "vantu-font-";
const BROWSER_PREFIX = "vantu-browser-";

const fontItems: readonly { id: FontSize; text: string }[] = [
  { id: "lg", text: "大" },
  { id: "md", text: "中" },
  { id: "sm", text: "小" },
];

/** What the page keeps of the installed menu for its lifetime. */
type MenuModel = {
  installed: boolean;
  refreshing: boolean;
  colorItems: Map<ColorId, number>;
  fontItems: Map<FontSize, number>;
  browserItems: Map<string, number>;
  browserSubmenu: number | null;
};

const model: MenuModel = {
  installed: false,
  refreshing: false,
  colorItems: new Map(),
  fontItems: new Map(),
  browserItems: new Map(),
  browserSubmenu: null,
};

/** Forgets the installed menu (tests start each case afresh). */
export function resetAppMenuModel(): void {
  Object.assign(model, {
    installed: false,
    refreshing: false,
    colorItems: new Map(),
    fontItems: new Map(),
    browserItems: new Map(),
    browserSubmenu: null,
  });
}

export function isAppMenuInstalled(): boolean {
  return model.installed;
}

const colorText = (id: ColorId, current: ColorId) => {
  const name = memoColors.find((c) => c.id === id)?.name ?? id;
  return id === current ? `✓ ${name}` : name;
};

/** A 14 × 14 square of the colour, fully opaque. */
function swatchPixels(hex: string): number[] {
  const value = parseInt(hex.slice(1), 16);
  const pixel = [(value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff, 0xff];
  return Array.from({ length: 14 * 14 }, () => pixel).flat();
}

const standard = (item: PredefinedItem, text?: string, extra: MenuOptions = {}) =>
  newMenuItem("Predefined", { item, ...(text ? { text } : {}), ...extra });

async function setColorTexts(current: ColorId): Promise<void> {
  for (const [id, rid] of model.colorItems) await setMenuItemText(rid, colorText(id, current));
}

async function setFontChecks(current: FontSize): Promise<void> {
  for (const [id, rid] of model.fontItems) await setMenuItemChecked(rid, id === current);
}

async function setBrowserChecks(current: string): Promise<void> {
  for (const [id, rid] of model.browserItems) await setMenuItemChecked(rid, id === current);
}

async function newBrowserItem(id: string, installed: readonly string[], chosen: string): Promise<number> {
  return newMenuItem("Check", {
    id: BROWSER_PREFIX + id,
    text: linkBrowserLabel(id, installed),
    enabled: id === "system" || installed.includes(id),
    checked: id === chosen,
  });
}

/**
 * Builds the whole menu and installs it as the application menu, unless `cancelled` says the
 * shell went away meanwhile. A failure leaves the menu uninstalled.
 */
export async function installAppMenu(cancelled: () => boolean): Promise<void> {
  try {
    const appMenu = await newMenuItem("Submenu", {
      text: "Vantu",
      items: [
        await standard("About", "关于 Vantu", { about: { name: "Vantu" } }),
        await newMenuItem("MenuItem", { id: CHECK_UPDATE_ID, text: "检查更新" }),
        await standard("Separator"),
        await standard("Quit", "退出"),
      ],
    });
    const editMenu = await newMenuItem("Submenu", {
      text: "编辑",
      items: [
        await standard("Undo", "撤销"),
        await standard("Redo", "重做"),
        await standard("Separator"),
        await standard("Cut", "剪切"),
        await standard("Copy", "复制"),
        await standard("Paste", "粘贴"),
        await standard("SelectAll", "全选"),
      ],
    });

    const uid = currentUid();
    const color = readUiColor(uid);
    const fontSize = readUiFontSize(uid);
    const installed = (await fetchInstalledBrowsers()).map((b) => b.id);
    const browser = usableLinkBrowser(uid, installed);

    const colorItems = new Map<ColorId, number>();
    for (const c of memoColors) {
      const icon = await newImage(swatchPixels(c.background), 14, 14);
      colorItems.set(c.id, await newMenuItem("Icon", { id: COLOR_PREFIX + c.id, text: colorText(c.id, color), icon }));
    }
    const fontItemRids = new Map<FontSize, number>();
    for (const f of fontItems)
      fontItemRids.set(f.id, await newMenuItem("Check", { id: FONT_PREFIX + f.id, text: f.text, checked: f.id === fontSize }));
    const browserItems = new Map<string, number>();
    for (const b of linkBrowsers) browserItems.set(b.id, await newBrowserItem(b.id, installed, browser));

    if (cancelled()) return;
    const colorMenu = await newMenuItem("Submenu", { text: "颜色", items: [...colorItems.values()] });
    const fontMenu = await newMenuItem("Submenu", { text: "文字大小", items: [...fontItemRids.values()] });
    const browserMenu = await newMenuItem("Submenu", { text: "打开外链用", items: [...browserItems.values()] });
    const menu = await newMenuItem("Menu", { items: [appMenu, editMenu, colorMenu, fontMenu, browserMenu] });
    await setAsApplicationMenu(menu);
    Object.assign(model, { colorItems, fontItems: fontItemRids, browserItems, browserSubmenu: browserMenu, installed: true });
  } catch {
    console.error("[menu] 安装失败");
  }
}

/** Re-reads the installed browsers and brings the browser items up to date; one at a time. */
export async function refreshBrowserItems(): Promise<void> {
  if (!model.installed || model.refreshing) return;
  model.refreshing = true;
  try {
    const installed = (await fetchInstalledBrowsers()).map((b) => b.id);
    const chosen = settleLinkBrowser(currentUid(), installed);
    for (const b of linkBrowsers) {
      const rid = model.browserItems.get(b.id);
      if (rid === undefined) {
        const added = await newBrowserItem(b.id, installed, chosen);
        if (model.browserSubmenu !== null) await appendMenuItems(model.browserSubmenu, [added]);
        model.browserItems.set(b.id, added);
        continue;
      }
      await setMenuItemText(rid, linkBrowserLabel(b.id, installed));
      await setMenuItemEnabled(rid, b.id === "system" || installed.includes(b.id));
      await setMenuItemChecked(rid, b.id === chosen);
    }
  } catch {
    console.error("[menu] 刷新外链浏览器失败");
  } finally {
    model.refreshing = false;
  }
}

/** After a change of user or of the window's state: the user's preferences, then the browsers. */
export async function syncAppMenu(): Promise<void> {
  if (!model.installed) return;
  const uid = currentUid();
  try {
    await setColorTexts(readUiColor(uid));
    await setFontChecks(readUiFontSize(uid));
  } catch {
    /* the next change brings them up to date */
  }
  await refreshBrowserItems();
}

/** Runs the action of an activated item of the application menu. */
export function activateAppMenuItem(id: string): void {
  if (id === CHECK_UPDATE_ID) {
    void runManualUpdateCheck(showAuthToast);
  } else if (id.startsWith(COLOR_PREFIX)) {
    const colorId = id.slice(COLOR_PREFIX.length);
    if (!isColorId(colorId)) return;
    writeUiColor(colorId, currentUid());
    void setColorTexts(colorId).catch(() => {});
  } else if (id.startsWith(FONT_PREFIX)) {
    const size = fontItems.find((f) => FONT_PREFIX + f.id === id)?.id;
    if (!size) return;
    writeUiFontSize(size, currentUid());
    void setFontChecks(size).catch(() => {});
  } else if (id.startsWith(BROWSER_PREFIX)) {
    const browser = linkBrowsers.find((b) => BROWSER_PREFIX + b.id === id)?.id;
    if (!browser) return;
    writeLinkBrowser(browser, currentUid());
    void setBrowserChecks(browser).catch(() => {});
  }
}
