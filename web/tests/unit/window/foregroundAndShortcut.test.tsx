// The global shortcut and the foreground tracking of the application shell's hook, against a fake
// shell: registration and its failure toast, what a press does, the key-window flag and the blur
// check that rests the bar.
import { act, render } from "@testing-library/react";
import { StrictMode } from "react";
import { authStore } from "@/auth/authStore";
import { uiStore } from "@/shell/uiStore";
import { shortcutTakenMessage } from "@/window/barShortcut";
import { trackForeground } from "@/window/foregroundTracking";
import { cancelChatComposerFocus } from "@/window/focusHelpers";
import { isWindowKey } from "@/window/foregroundFlag";
import { hotkeyStore } from "@/window/hotkeyStore";
import { useForegroundAndShortcut } from "@/window/useForegroundAndShortcut";
import { resetStores } from "../fakeBridge";
import { installFakeShell, removeFakeShell, settle, type FakeShell } from "./fakeShell";

function Probe() {
  useForegroundAndShortcut();
  return null;
}

let shell: FakeShell;
const toast = () => authStore.getState().authToast;
const activeId = () => document.activeElement?.id || null;

async function mount(strict = false) {
  const view = render(strict ? <StrictMode><Probe /></StrictMode> : <Probe />);
  await act(() => settle(40));
  return view;
}

async function press(state: "Pressed" | "Released" = "Pressed") {
  await act(async () => {
    shell.raise("vantu://global-shortcut", { shortcut: "Alt+Space", state });
    await settle(40);
  });
}

beforeEach(() => {
  resetStores();
  hotkeyStore.setState(hotkeyStore.getInitialState(), true);
  shell = installFakeShell();
});
afterEach(() => {
  cancelChatComposerFocus();
  removeFakeShell();
  document.body.innerHTML = "";
  delete window.__vantuKeyWindow;
  vi.useRealTimers();
});

describe("the bar's global shortcut", () => {
  it("registers Alt+Space once, also when the shell mounts twice in strict mode, and releases it on unmount", async () => {
    const view = await mount(true);
    expect([...shell.shortcuts]).toEqual(["Alt+Space"]);
    expect(toast()).toBeNull();
    view.unmount();
    await act(() => settle(40));
    expect([...shell.shortcuts]).toEqual([]);
  });

  it("takes over a registration the shell still holds from before a reload", async () => {
    shell.shortcuts.add("Alt+Space");
    await mount();
    expect(shell.names("global_shortcut|")).toEqual([
      "global_shortcut|is_registered",
      "global_shortcut|unregister",
      "global_shortcut|register",
    ]);
    expect(toast()).toBeNull();
  });

  it("uses Alt+Space when the stored shortcut is empty, and registers again when it changes", async () => {
    hotkeyStore.setState({ hotkeys: { toggleBar: "" } });
    await mount();
    expect([...shell.shortcuts]).toEqual(["Alt+Space"]);
    await act(async () => {
      hotkeyStore.getState().setHotkeys({ toggleBar: "Ctrl+Shift+K" });
      await settle(40);
    });
    expect([...shell.shortcuts]).toEqual(["Ctrl+Shift+K"]);
  });

  it.each([
    ["another program holds the keys", (s: FakeShell) => s.heldElsewhere.add("Alt+Space")],
    ["the shell cannot tell whether it is registered", (s: FakeShell) => s.fail("global_shortcut|is_registered")],
  ])("says the combination is taken when %s, and the bar works on", async (_name, arrange) => {
    arrange(shell);
    await mount();
    expect(toast()).toBe("Alt+Space 已被占用，换一个快捷键后再试");
    expect(shell.shortcuts.size).toBe(0);
  });

  it.each([
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_4) AppleWebKit/605.1.15", "Option+Space"],
    ["Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)", "Option+Space"],
    ["Mozilla/5.0 (IPAD; CPU OS 17_0)", "Option+Space"],
    ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)", "Alt+Space"],
    ["Mozilla/5.0 (Windows NT 10.0; Win64; x64)", "Alt+Space"],
  ])("names the keys for %s as %s", (userAgent, keys) => {
    expect(shortcutTakenMessage(userAgent)).toBe(`${keys} 已被占用，换一个快捷键后再试`);
  });

  it("with nothing open brings the bar forward and opens the chat panel with its input focused", async () => {
    vi.useFakeTimers();
    await mount();
    await press();
    expect(shell.names("window_steal_focus")).toHaveLength(1);
    expect(uiStore.getState()).toMatchObject({ activePanel: "chat", isRevealed: true });
    // the panel's input appears a moment later
    await act(async () => {
      vi.advanceTimersByTime(300);
      document.body.innerHTML = '<textarea id="c" data-vantu-chat-composer="panel"></textarea>';
      vi.advanceTimersByTime(50);
    });
    expect(activeId()).toBe("c");
  });

  it.each([
    ["tools", '<input id="f" data-vantu-first-field /><input id="s" type="search" />', "s"],
    ["memo", '<textarea id="f" data-vantu-first-field></textarea>', "f"],
    ["news", '<input id="k" data-vantu-key-sink />', "k"],
  ] as const)("with %s open focuses its field and leaves the panel open", async (panel, html, focused) => {
    uiStore.getState().openPanel(panel);
    document.body.innerHTML = html;
    await mount();
    await press();
    expect(activeId()).toBe(focused);
    expect(uiStore.getState().activePanel).toBe(panel);
  });

  it("falls back to the shell's show, unminimize and focus when the native steal fails", async () => {
    shell.fail("window_steal_focus");
    await mount();
    await press();
    expect(shell.names().filter((n) => /^window(\||_steal)/.test(n))).toEqual([
      "window_steal_focus",
      "window|show",
      "window|unminimize",
      "window|set_focus",
    ]);
    expect(uiStore.getState().activePanel).toBe("chat");
  });

  it("ignores the key's release", async () => {
    await mount();
    await press("Released");
    expect(shell.names("window_steal_focus")).toEqual([]);
    expect(uiStore.getState().activePanel).toBe("none");
  });
});

describe("foreground tracking", () => {
  const blur = () => shell.raise("vantu://blur");
  const focus = () => shell.raise("vantu://focus");
  const checks = () => shell.names("window_is_foreground").length;

  it("sets the key-window flag from the native script and the shell's events, whichever came last", async () => {
    const hasFocus = vi.spyOn(document, "hasFocus").mockReturnValue(true);
    await mount();
    expect(isWindowKey()).toBe(true);
    window.dispatchEvent(new CustomEvent("vantu-foreground", { detail: { focused: false } }));
    expect(isWindowKey()).toBe(false);
    window.dispatchEvent(new CustomEvent("vantu-foreground", { detail: { focused: "yes" } }));
    expect(isWindowKey()).toBe(false);
    focus();
    expect(isWindowKey()).toBe(true);
    blur();
    expect(isWindowKey()).toBe(false);
    hasFocus.mockRestore();
  });

  it("takes the shell's foreground answer at mount, unless it arrives after unmount", async () => {
    shell.on("window_is_foreground", () => false);
    await mount();
    expect(isWindowKey()).toBe(false);

    delete window.__vantuKeyWindow;
    const release = shell.hold("window_is_foreground");
    const view = render(<Probe />);
    view.unmount();
    release();
    await act(() => settle(40));
    expect(window.__vantuKeyWindow).toBeUndefined();
  });

  it.each([
    // foreground answer 280 ms after the blur → rested?
    [false, true],
    [true, false],
  ])("280 ms after a blur asks whether the bar is in front (%s) and rests it only when not: %s", async (foreground, rested) => {
    vi.useFakeTimers();
    shell.on("window_is_foreground", () => foreground);
    await mount();
    const before = checks();
    blur();
    await act(async () => {
      vi.advanceTimersByTime(279);
      await settle();
    });
    expect(checks()).toBe(before);
    await act(async () => {
      vi.advanceTimersByTime(1);
      await settle();
    });
    expect(checks()).toBe(before + 1);
    expect(shell.names("window_rest")).toHaveLength(rested ? 1 : 0);
  });

  it.each([
    ["a focus within 280 ms", () => shell.raise("vantu://focus")],
    ["an unmount", (view: { unmount(): void }) => view.unmount()],
  ])("cancels the blur check on %s", async (_name, cancel) => {
    vi.useFakeTimers();
    shell.on("window_is_foreground", () => false);
    const view = await mount();
    const before = checks();
    blur();
    vi.advanceTimersByTime(200);
    cancel(view);
    await act(async () => {
      vi.advanceTimersByTime(1000);
      await settle();
    });
    expect(checks()).toBe(before);
    expect(shell.names("window_rest")).toEqual([]);
  });

  it("keeps one blur check pending at a time: a second blur starts it over", async () => {
    vi.useFakeTimers();
    shell.on("window_is_foreground", () => false);
    await mount();
    const before = checks();
    blur();
    vi.advanceTimersByTime(200);
    blur();
    await act(async () => {
      vi.advanceTimersByTime(200);
      await settle();
    });
    expect(checks()).toBe(before);
    await act(async () => {
      vi.advanceTimersByTime(80);
      await settle();
    });
    expect(checks()).toBe(before + 1);
    expect(shell.names("window_rest")).toHaveLength(1);
  });

  it("runs no blur check where the system is Windows, but still follows the focus", async () => {
    vi.useFakeTimers();
    shell.on("window_is_foreground", () => false);
    const stop = trackForeground("Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
    await settle();
    const before = checks();
    focus();
    blur();
    vi.advanceTimersByTime(1000);
    await settle();
    stop();
    expect(checks()).toBe(before);
    expect(isWindowKey()).toBe(false);
  });

  it("stays silent when the foreground query or the rest fails", async () => {
    vi.useFakeTimers();
    shell.fail("window_is_foreground");
    shell.fail("window_rest");
    await mount();
    blur();
    await act(async () => {
      vi.advanceTimersByTime(300);
      await settle();
    });
    expect(toast()).toBeNull();
  });
});
