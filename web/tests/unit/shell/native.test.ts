// The page's wrappers of the shell's built-in services, against a fake shell: what they send,
// and how shell events reach the right handler.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { app, appWindow, autostart, clipboard, events, globalShortcut, menu, opener, process } from "@/shell/native";

type Call = { cmd: string; args: Record<string, unknown> };

let calls: Call[];
let answers: Record<string, (args: Record<string, unknown>) => unknown>;
let nextListenId: number;

function raise(name: string, payload: unknown) {
  window.dispatchEvent(new CustomEvent("vantu-native-event", { detail: { name, payload } }));
}

beforeEach(() => {
  calls = [];
  answers = {};
  nextListenId = 1;
  window.__vantuTestBridge = {
    async invoke(cmd, args) {
      calls.push({ cmd, args: JSON.parse(JSON.stringify(args)) });
      if (cmd === "event|listen") return nextListenId++;
      const answer = answers[cmd];
      if (!answer) return null;
      return answer(args);
    },
  };
});

afterEach(() => {
  delete window.__vantuTestBridge;
});

const sent = (prefix = "") => calls.filter((c) => c.cmd.startsWith(prefix));

describe("window", () => {
  it("sends logical sizes and positions and removes bounds with null", async () => {
    await appWindow.setResizable(true);
    await appWindow.setMinSize({ width: 466, height: 1 });
    await appWindow.setMaxSize(null);
    await appWindow.setSize({ width: 1080, height: 630 });
    await appWindow.setPosition({ x: 120, y: 40 });
    await appWindow.startResizeDragging("SouthEast");
    await appWindow.startDragging();
    expect(calls).toEqual([
      { cmd: "window|set_resizable", args: { resizable: true } },
      { cmd: "window|set_min_size", args: { width: 466, height: 1 } },
      { cmd: "window|set_max_size", args: {} },
      { cmd: "window|set_size", args: { width: 1080, height: 630 } },
      { cmd: "window|set_position", args: { x: 120, y: 40 } },
      { cmd: "window|start_resize_dragging", args: { direction: "SouthEast" } },
      { cmd: "window|start_dragging", args: {} },
    ]);
  });

  it("answers the monitor the shell reports", async () => {
    const monitor = {
      name: "HDMI-1",
      position: { x: 0, y: 0 },
      size: { width: 2560, height: 1440 },
      workArea: { position: { x: 0, y: 0 }, size: { width: 2560, height: 1400 } },
      scaleFactor: 2,
    };
    answers["window|current_monitor"] = () => monitor;
    await expect(appWindow.currentMonitor()).resolves.toEqual(monitor);
  });

  it("reports focus changes and resizes while listening, and stops after unlisten", async () => {
    const focus: boolean[] = [];
    const sizes: unknown[] = [];
    const stopFocus = await appWindow.onFocusChanged((f) => focus.push(f));
    const stopResize = await appWindow.onResized((s) => sizes.push(s));
    raise("vantu://blur", null);
    raise("vantu://focus", null);
    raise("vantu://resize", { width: 932, height: 152 });
    raise("vantu://move", { x: 1, y: 2 });
    expect(focus).toEqual([false, true]);
    expect(sizes).toEqual([{ width: 932, height: 152 }]);

    stopFocus();
    stopResize();
    stopResize();
    raise("vantu://focus", null);
    raise("vantu://resize", { width: 1, height: 1 });
    expect(focus).toEqual([false, true]);
    expect(sizes).toHaveLength(1);
    expect(sent("event|")).toEqual([
      { cmd: "event|listen", args: { event: "vantu://focus" } },
      { cmd: "event|listen", args: { event: "vantu://blur" } },
      { cmd: "event|listen", args: { event: "vantu://resize" } },
      { cmd: "event|unlisten", args: { event: "vantu://focus", eventId: 1 } },
      { cmd: "event|unlisten", args: { event: "vantu://blur", eventId: 2 } },
      { cmd: "event|unlisten", args: { event: "vantu://resize", eventId: 3 } },
    ]);
  });

  it("rejects with the shell's text and listens to nothing when the subscription is refused", async () => {
    window.__vantuTestBridge = {
      invoke: async (cmd) => {
        calls.push({ cmd, args: {} });
        throw "event|listen not allowed";
      },
    };
    const seen: unknown[] = [];
    await expect(events.listen("vantu://resize", (p) => seen.push(p))).rejects.toBe("event|listen not allowed");
    raise("vantu://resize", { width: 1, height: 1 });
    expect(seen).toEqual([]);
  });
});

describe("services", () => {
  it("passes texts, addresses and codes through", async () => {
    answers["clipboard|read_text"] = () => "剪贴板";
    answers["autostart|is_enabled"] = () => true;
    answers["app|version"] = () => "0.2.6";
    await expect(clipboard.readText()).resolves.toBe("剪贴板");
    await clipboard.writeText("复制的文字");
    await opener.openUrl("https://example.com/");
    await opener.openUrl("https://example.com/", "Google Chrome");
    await expect(autostart.isEnabled()).resolves.toBe(true);
    await autostart.disable();
    await expect(app.getVersion()).resolves.toBe("0.2.6");
    await process.relaunch();
    await process.exit();
    expect(calls.map((c) => [c.cmd, c.args])).toEqual([
      ["clipboard|read_text", {}],
      ["clipboard|write_text", { text: "复制的文字" }],
      ["opener|open_url", { url: "https://example.com/" }],
      ["opener|open_url", { url: "https://example.com/", with: "Google Chrome" }],
      ["autostart|is_enabled", {}],
      ["autostart|disable", {}],
      ["app|version", {}],
      ["process|restart", {}],
      ["process|exit", { code: 0 }],
    ]);
  });
});

describe("global shortcuts", () => {
  it("routes each press to the handler of its shortcut and forgets a failed registration", async () => {
    const toggles = vi.fn();
    const other = vi.fn();
    await globalShortcut.register("Alt+Space", toggles);
    await globalShortcut.register("Ctrl+K", other);
    raise("vantu://global-shortcut", { shortcut: "Alt+Space", state: "Pressed" });
    expect(toggles).toHaveBeenCalledWith({ shortcut: "Alt+Space", state: "Pressed" });
    expect(other).not.toHaveBeenCalled();

    answers["global_shortcut|register"] = () => {
      throw "Alt+Space cannot be registered: the key combination is held by another program";
    };
    await globalShortcut.unregister("Alt+Space");
    const late = vi.fn();
    await expect(globalShortcut.register("Alt+Space", late)).rejects.toMatch("held by another program");
    raise("vantu://global-shortcut", { shortcut: "Alt+Space", state: "Pressed" });
    expect(late).not.toHaveBeenCalled();
    expect(toggles).toHaveBeenCalledTimes(1);
    // One subscription serves every shortcut.
    expect(sent("event|listen")).toHaveLength(1);
  });
});

describe("menus", () => {
  it("builds items by resource id and runs an item's action when the shell reports it chosen", async () => {
    let rid = 10;
    answers["menu|new"] = (args) => {
      const options = args.options as { id?: string };
      return { rid: ++rid, id: options.id ?? `vantu-menu-${rid}` };
    };
    answers["image|new"] = () => 3;
    const chosen: string[] = [];
    const swatch = await menu.Image.fromRgba(new Uint8Array(14 * 14 * 4).fill(255), 14, 14);
    const yellow = await menu.IconMenuItem.new({
      id: "vantu-color-yellow",
      text: "✓ 黄色",
      icon: swatch,
      action: (id) => chosen.push(id),
    });
    const large = await menu.CheckMenuItem.new({ id: "vantu-font-lg", text: "大", checked: true });
    const colours = await menu.Submenu.new({ text: "颜色", items: [yellow, large] });
    const bar = await menu.Menu.new({ items: [colours] });
    await bar.setAsAppMenu();
    await large.setChecked(false);

    raise("vantu://menu", { id: "vantu-color-yellow" });
    raise("vantu://menu", { id: "vantu-font-lg" });
    expect(chosen).toEqual(["vantu-color-yellow"]);
    expect(menu.activateMenuItem("vantu-color-yellow")).toBe(true);
    expect(menu.activateMenuItem("nothing")).toBe(false);

    const news = sent("menu|").concat(sent("image|"));
    expect(news.find((c) => c.cmd === "image|new")?.args).toMatchObject({ width: 14, height: 14 });
    expect(calls.filter((c) => c.cmd === "menu|new").map((c) => c.args)).toEqual([
      { kind: "Icon", options: { id: "vantu-color-yellow", text: "✓ 黄色", icon: 3 } },
      { kind: "Check", options: { id: "vantu-font-lg", text: "大", checked: true } },
      { kind: "Submenu", options: { text: "颜色", items: [yellow.rid, large.rid] } },
      { kind: "Menu", options: { items: [colours.rid] } },
    ]);
    expect(calls.find((c) => c.cmd === "menu|set_as_app_menu")?.args).toEqual({ rid: bar.rid });
    expect(calls.find((c) => c.cmd === "menu|set_checked")?.args).toEqual({ rid: large.rid, checked: false });
  });
});
