// The application menu, built through the shell's menu service: "Vantu" (About, the update
// check, Quit), "编辑", and three menus that mirror the account menu's preferences.
import { currentUid, showAuthToast } from "@/auth/authStore";
import { settleLinkBrowser, usableLinkBrowser } from "@/menus/linkBrowserChoice";
import { menu } from "@/shell/native";
import { fetchInstalledBrowsers, linkBrowserLabel, linkBrowsers, writeLinkBrowser } from "@/shell/preferences/linkBrowser";
import { memoColors, type ColorId } from "@/shell/preferences/panelColors";
import {
  readUiColor,
  readUiFontSize,
  writeUiColor,
  writeUiFontSize,
  type FontSize,
} from "@/shell/preferences/uiPreferences";
import { runManualUpdateCheck } from "@/update";

const { CheckMenuItem, IconMenuItem, Image, Menu, MenuItem, PredefinedMenuItem, Submenu } = menu;
type CheckMenuItem = menu.CheckMenuItem;
type IconMenuItem = menu.IconMenuItem;
type Submenu = menu.Submenu;

const fontItems: readonly { id: FontSize; text: string }[] = [
  { id: "lg", text: "大" },
  { id: "md", text: "中" },
  { id: "sm", text: "小" },
];

/** What the page keeps of the installed menu for its lifetime. */
type MenuModel = {
  installed: boolean;
  refreshing: boolean;
  colorItems: Map<ColorId, IconMenuItem>;
  fontItems: Map<FontSize, CheckMenuItem>;
  browserItems: Map<string, CheckMenuItem>;
  browserSubmenu: Submenu | null;
};

const emptyModel = (): MenuModel => ({
  installed: false,
  refreshing: false,
  colorItems: new Map(),
  fontItems: new Map(),
  browserItems: new Map(),
  browserSubmenu: null,
});

const model: MenuModel = emptyModel();

/** Forgets the installed menu (tests start each case afresh). */
export function resetAppMenuModel(): void {
  Object.assign(model, emptyModel());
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

async function setColorTexts(current: ColorId): Promise<void> {
  for (const [id, item] of model.colorItems) await item.setText(colorText(id, current));
}

async function setFontChecks(current: FontSize): Promise<void> {
  for (const [id, item] of model.fontItems) await item.setChecked(id === current);
}

async function setBrowserChecks(current: string): Promise<void> {
  for (const [id, item] of model.browserItems) await item.setChecked(id === current);
}

// The actions store the choice for the user signed in at the time of the click.
function chooseColor(colorId: ColorId): void {
  writeUiColor(colorId, currentUid());
  void setColorTexts(colorId).catch(() => {});
}

function chooseFontSize(size: FontSize): void {
  writeUiFontSize(size, currentUid());
  void setFontChecks(size).catch(() => {});
}

function chooseBrowser(browser: string): void {
  writeLinkBrowser(browser, currentUid());
  void setBrowserChecks(browser).catch(() => {});
}

function newBrowserItem(id: string, installed: readonly string[], chosen: string): Promise<CheckMenuItem> {
  return CheckMenuItem.new({
    id: `vantu-browser-${id}`,
    text: linkBrowserLabel(id, installed),
    enabled: id === "system" || installed.includes(id),
    checked: id === chosen,
    action: () => chooseBrowser(id),
  });
}

/**
 * Builds the whole menu and installs it as the application menu, unless `cancelled` says the
 * shell went away meanwhile. A failure leaves the menu uninstalled.
 */
export async function installAppMenu(cancelled: () => boolean): Promise<void> {
  try {
    const appMenu = await Submenu.new({
      text: "Vantu",
      items: [
        await PredefinedMenuItem.new({ item: "About", text: "关于 Vantu", about: { name: "Vantu" } }),
        await MenuItem.new({
          id: "vantu-check-update",
          text: "检查更新",
          action: () => void runManualUpdateCheck(showAuthToast),
        }),
        await PredefinedMenuItem.new({ item: "Separator" }),
        await PredefinedMenuItem.new({ item: "Quit", text: "退出" }),
      ],
    });
    const editMenu = await Submenu.new({
      text: "编辑",
      items: [
        await PredefinedMenuItem.new({ item: "Undo", text: "撤销" }),
        await PredefinedMenuItem.new({ item: "Redo", text: "重做" }),
        await PredefinedMenuItem.new({ item: "Separator" }),
        await PredefinedMenuItem.new({ item: "Cut", text: "剪切" }),
        await PredefinedMenuItem.new({ item: "Copy", text: "复制" }),
        await PredefinedMenuItem.new({ item: "Paste", text: "粘贴" }),
        await PredefinedMenuItem.new({ item: "SelectAll", text: "全选" }),
      ],
    });

    const uid = currentUid();
    const color = readUiColor(uid);
    const fontSize = readUiFontSize(uid);
    const installed = (await fetchInstalledBrowsers()).map((b) => b.id);
    const browser = usableLinkBrowser(uid, installed);

    const colorItems = new Map<ColorId, IconMenuItem>();
    for (const c of memoColors) {
      const icon = await Image.fromRgba(swatchPixels(c.background), 14, 14);
      colorItems.set(
        c.id,
        await IconMenuItem.new({ id: `vantu-color-${c.id}`, text: colorText(c.id, color), icon, action: () => chooseColor(c.id) }),
      );
    }
    const fontItemsById = new Map<FontSize, CheckMenuItem>();
    for (const f of fontItems) {
      fontItemsById.set(
        f.id,
        await CheckMenuItem.new({ id: `vantu-font-${f.id}`, text: f.text, checked: f.id === fontSize, action: () => chooseFontSize(f.id) }),
      );
    }
    const browserItems = new Map<string, CheckMenuItem>();
    for (const b of linkBrowsers) browserItems.set(b.id, await newBrowserItem(b.id, installed, browser));

    if (cancelled()) return;
    const colorMenu = await Submenu.new({ text: "颜色", items: [...colorItems.values()] });
    const fontMenu = await Submenu.new({ text: "文字大小", items: [...fontItemsById.values()] });
    const browserMenu = await Submenu.new({ text: "打开外链用", items: [...browserItems.values()] });
    const bar = await Menu.new({ items: [appMenu, editMenu, colorMenu, fontMenu, browserMenu] });
    await bar.setAsAppMenu();
    Object.assign(model, { colorItems, fontItems: fontItemsById, browserItems, browserSubmenu: browserMenu, installed: true });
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
      const item = model.browserItems.get(b.id);
      if (!item) {
        const added = await newBrowserItem(b.id, installed, chosen);
        await model.browserSubmenu?.append(added);
        model.browserItems.set(b.id, added);
        continue;
      }
      await item.setText(linkBrowserLabel(b.id, installed));
      await item.setEnabled(b.id === "system" || installed.includes(b.id));
      await item.setChecked(b.id === chosen);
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
