import { act, render } from "@testing-library/react";
import { authStore } from "@/auth/authStore";
import { resetAppMenuModel } from "@/menus/appMenu";
import { useAppMenu } from "@/menus";
import { uiStore } from "@/shell/uiStore";
import { updateStore } from "@/update";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

type Args = Record<string, unknown>;

type Node = {
  rid: number;
  kind: string;
  id?: string;
  text: string;
  checked: boolean;
  enabled: boolean;
  item?: string;
  icon?: number;
  items: number[];
};

/** The shell's menu and image services, as far as the page uses them. */
function fakeMenuService(bridge: FakeBridge) {
  const nodes = new Map<number, Node>();
  const images = new Map<number, { rgba: number[]; width: number; height: number }>();
  let next = 1;
  const state = { appMenu: null as number | null };
  bridge.on("menu|new", ({ kind, options }: Args) => {
    const o = options as Record<string, unknown>;
    const rid = next++;
    nodes.set(rid, {
      rid,
      kind: kind as string,
      id: o.id as string | undefined,
      text: (o.text as string) ?? "",
      checked: (o.checked as boolean) ?? false,
      enabled: (o.enabled as boolean) ?? true,
      item: o.item as string | undefined,
      icon: o.icon as number | undefined,
      items: (o.items as number[]) ?? [],
    });
    return { rid, id: o.id ?? `vantu-menu-${rid}` };
  });
  bridge.on("image|new", ({ rgba, width, height }: Args) => {
    const rid = next++;
    images.set(rid, { rgba: rgba as number[], width: width as number, height: height as number });
    return rid;
  });
  bridge.on("menu|append", ({ rid, items }: Args) => void nodes.get(rid as number)!.items.push(...(items as number[])));
  bridge.on("menu|set_text", ({ rid, text }: Args) => void (nodes.get(rid as number)!.text = text as string));
  bridge.on("menu|set_checked", ({ rid, checked }: Args) => void (nodes.get(rid as number)!.checked = checked as boolean));
  bridge.on("menu|set_enabled", ({ rid, enabled }: Args) => void (nodes.get(rid as number)!.enabled = enabled as boolean));
  bridge.on("menu|set_as_app_menu", ({ rid }: Args) => void (state.appMenu = rid as number));
  bridge.on("event|listen", 11);

  const node = (rid: number) => nodes.get(rid)!;
  const submenu = (text: string) => {
    const menu = node(state.appMenu!);
    return menu.items.map(node).find((n) => n.text === text)!;
  };
  return {
    images,
    installed: () => state.appMenu !== null,
    topTexts: () => node(state.appMenu!).items.map((rid) => node(rid).text),
    items: (text: string) => submenu(text).items.map(node),
    texts: (text: string) => submenu(text).items.map((rid) => node(rid).text),
    checked: (text: string) =>
      submenu(text)
        .items.map(node)
        .filter((n) => n.checked)
        .map((n) => n.text),
  };
}

function Shell() {
  useAppMenu();
  return null;
}

const nativeEvent = (name: string, payload: unknown) =>
  act(() => {
    window.dispatchEvent(new CustomEvent("vantu-native-event", { detail: { name, payload } }));
  });

describe("application menu", () => {
  let bridge: FakeBridge;
  let service: ReturnType<typeof fakeMenuService>;
  const settle = () => act(() => new Promise((r) => setTimeout(r, 0)));
  async function mount() {
    const view = render(<Shell />);
    for (let i = 0; i < 5; ++i) await settle();
    return view;
  }

  beforeEach(() => {
    localStorage.clear();
    resetStores(testUser);
    resetAppMenuModel();
    updateStore.setState(updateStore.getInitialState(), true);
    bridge = installFakeBridge();
    service = fakeMenuService(bridge);
    bridge.on("list_installed_browsers", [{ id: "chrome", label: "Google Chrome", app: "google-chrome" }]);
    bridge.on("app|version", "0.2.6");
    localStorage.setItem("vantu.ui.color.u-1", "purple");
    localStorage.setItem("vantu.ui.fontSize.u-1", "sm");
  });
  afterEach(() => removeFakeBridge());

  it("installs the five menus with the user's preferences", async () => {
    await mount();
    expect(service.installed()).toBe(true);
    expect(service.topTexts()).toEqual(["Vantu", "编辑", "颜色", "文字大小", "打开外链用"]);
    expect(service.items("Vantu").map((n) => [n.kind, n.item ?? n.id, n.text])).toEqual([
      ["Predefined", "About", "关于 Vantu"],
      ["MenuItem", "vantu-check-update", "检查更新"],
      ["Predefined", "Separator", ""],
      ["Predefined", "Quit", "退出"],
    ]);
    expect(service.texts("编辑")).toEqual(["撤销", "重做", "", "剪切", "复制", "粘贴", "全选"]);
    expect(service.texts("颜色")).toEqual(["黄色", "蓝色", "绿色", "粉色", "✓ 紫色", "灰色"]);
    expect(service.items("颜色").map((n) => n.id)).toEqual([
      "vantu-color-yellow",
      "vantu-color-blue",
      "vantu-color-green",
      "vantu-color-pink",
      "vantu-color-purple",
      "vantu-color-gray",
    ]);
    const yellowIcon = service.images.get(service.items("颜色")[0].icon!)!;
    expect([yellowIcon.width, yellowIcon.height, yellowIcon.rgba.length]).toEqual([14, 14, 784]);
    expect(yellowIcon.rgba.slice(0, 4)).toEqual([0xfe, 0xf4, 0x9c, 0xff]);
    expect(new Set(yellowIcon.rgba.slice(780))).toEqual(new Set([0xfe, 0xf4, 0x9c, 0xff]));

    expect(service.texts("文字大小")).toEqual(["大", "中", "小"]);
    expect(service.checked("文字大小")).toEqual(["小"]);
    expect(service.texts("打开外链用")).toEqual(["系统默认", "Chrome", "Safari（未安装）", "Firefox（未安装）", "Edge（未安装）"]);
    expect(service.items("打开外链用").filter((n) => n.enabled).map((n) => n.id)).toEqual([
      "vantu-browser-system",
      "vantu-browser-chrome",
    ]);
    expect(service.checked("打开外链用")).toEqual(["系统默认"]);
  });

  it("runs the items' actions for the user signed in at the time", async () => {
    await mount();
    const colourEvents: unknown[] = [];
    const onColour = (e: Event) => colourEvents.push((e as CustomEvent).detail);
    window.addEventListener("vantu-panel-color", onColour);
    nativeEvent("vantu://menu", { id: "vantu-color-blue" });
    window.removeEventListener("vantu-panel-color", onColour);
    await settle();
    expect(localStorage.getItem("vantu.ui.color.u-1")).toBe("blue");
    expect(colourEvents).toEqual([{ colorId: "blue", target: "global" }]);
    expect(service.texts("颜色")).toEqual(["黄色", "✓ 蓝色", "绿色", "粉色", "紫色", "灰色"]);

    nativeEvent("vantu://menu", { id: "vantu-font-lg" });
    await settle();
    expect(localStorage.getItem("vantu.ui.fontSize.u-1")).toBe("lg");
    expect(service.checked("文字大小")).toEqual(["大"]);

    nativeEvent("vantu://menu", { id: "vantu-browser-chrome" });
    await settle();
    expect(localStorage.getItem("vantu.ui.browser.u-1")).toBe("chrome");
    expect(service.checked("打开外链用")).toEqual(["Chrome"]);

    bridge.on("updater|check", null);
    nativeEvent("vantu://menu", { id: "vantu-check-update" });
    await settle();
    expect(authStore.getState().authToast).toBe("已是最新版本");
  });

  it("refreshes the browsers when the window gains focus, and follows a change of user", async () => {
    localStorage.setItem("vantu.ui.browser.u-1", "chrome");
    await mount();
    expect(bridge.calls).toContainEqual({ cmd: "event|listen", args: { event: "vantu://focus" } });
    expect(service.checked("打开外链用")).toEqual(["Chrome"]);

    // Chrome is uninstalled and Edge installed while the application is in the background.
    bridge.on("list_installed_browsers", [{ id: "edge", label: "Microsoft Edge", app: "microsoft-edge" }]);
    nativeEvent("vantu://focus", null);
    for (let i = 0; i < 3; ++i) await settle();
    expect(service.texts("打开外链用")).toEqual(["系统默认", "Chrome（未安装）", "Safari（未安装）", "Firefox（未安装）", "Edge"]);
    expect(service.checked("打开外链用")).toEqual(["系统默认"]);
    expect(localStorage.getItem("vantu.ui.browser.u-1")).toBe("system");

    localStorage.setItem("vantu.ui.color.u-2", "green");
    localStorage.setItem("vantu.ui.fontSize.u-2", "lg");
    act(() => authStore.setState({ user: { uid: "u-2", email: "bo@example.com", isNewUser: false } }));
    for (let i = 0; i < 3; ++i) await settle();
    expect(service.texts("颜色")).toContain("✓ 绿色");
    expect(service.checked("文字大小")).toEqual(["大"]);
  });

  it("leaves the menu uninstalled when building it fails", async () => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => {});
    bridge.fail("image|new", "image size out of range");
    await mount();
    expect(service.installed()).toBe(false);
    expect(errors).toHaveBeenCalledWith("[menu] 安装失败");
    errors.mockRestore();
  });

  it("builds nothing in a plain browser or on Windows", async () => {
    removeFakeBridge();
    const view = await mount();
    view.unmount();
    expect(bridge.calls).toEqual([]);

    bridge = installFakeBridge();
    const agent = vi.spyOn(navigator, "userAgent", "get").mockReturnValue("Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
    await mount();
    agent.mockRestore();
    expect(bridge.names().filter((n) => n.startsWith("menu|"))).toEqual([]);
  });

  it("keeps the uninstalled model when the shell unmounts before it is done", async () => {
    const view = render(<Shell />);
    view.unmount();
    for (let i = 0; i < 5; ++i) await settle();
    expect(service.installed()).toBe(false);
    act(() => uiStore.getState().setIsRevealed(true));
    expect(bridge.names()).not.toContain("menu|set_text");
  });
});
