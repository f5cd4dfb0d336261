import { act, render, renderHook, screen } from "@testing-library/react";
import { acceptKeyOnce } from "@/shell/keyboard/acceptKeyOnce";
import { appKeyHandler, APP_KEY_EVENT } from "@/shell/keyboard/appKeyHandler";
import { isModalOpen, openModal } from "@/shell/keyboard/modalCounter";
import { nextInRing, ringDirection } from "@/shell/keyboard/panelRing";
import { useListKeyboardNav } from "@/shell/keyboard/useListKeyboardNav";
import { uiStore, type ActivePanel, type PanelName } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores } from "../fakeBridge";

describe("acceptKeyOnce", () => {
  it("drops the same key within 50 ms of its last acceptance only", () => {
    // [key, time, accepted]
    const presses: [string, number, boolean][] = [
      ["Escape", 10_000, true],
      ["Escape", 10_049, false],
      ["Escape", 10_050, true],
      ["Tab", 10_051, true],
      ["Escape", 10_052, true],
      ["Escape", 10_060, false],
      ["Shift+Tab", 10_061, true],
      ["Shift+Tab", 10_200, true],
      ["ArrowDown", 10_201, true],
      ["ArrowDown", 10_230, false],
      ["ArrowDown", 10_260, true],
    ];
    for (const [key, time, accepted] of presses) expect([key, time, acceptKeyOnce(key, time)]).toEqual([key, time, accepted]);
  });

  it("leaves its memory alone when it refuses a key", () => {
    expect(acceptKeyOnce("ArrowUp", 20_000)).toBe(true);
    expect(acceptKeyOnce("ArrowUp", 20_040)).toBe(false);
    // measured from the accepted press, not from the refused one
    expect(acceptKeyOnce("ArrowUp", 20_051)).toBe(true);
  });
});

describe("panel ring", () => {
  it.each([
    ["chat", 1, "category"],
    ["category", 1, "news"],
    ["news", 1, "tools"],
    ["tools", 1, "memo"],
    ["memo", 1, "chat"],
    ["chat", -1, "memo"],
    ["memo", -1, "tools"],
    ["category", -1, "chat"],
  ] as const)("from %s by %i reaches %s", (from, step, to) => {
    expect(nextInRing(from, step)).toBe(to);
  });

  it.each([
    ["chat", "memo", -1],
    ["chat", "category", 1],
    ["chat", "news", 1],
    ["chat", "tools", -1],
    ["memo", "chat", 1],
    ["tools", "category", -1],
    ["news", "news", 0],
    ["none", "chat", 0],
    ["chat", "none", 0],
  ] as const)("direction from %s to %s is %i", (from, to, direction) => {
    expect(ringDirection(from, to)).toBe(direction);
  });
});

describe("global key handler", () => {
  let now = 100_000;
  const press = (key: string, init: KeyboardEventInit = {}, target: EventTarget = document.body) => {
    now += 100; // far enough apart that no press is taken for a repeat
    vi.setSystemTime(now);
    const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...init });
    target.dispatchEvent(event);
    return event;
  };
  const state = () => uiStore.getState();

  beforeEach(() => {
    vi.useFakeTimers();
    resetStores();
    installFakeBridge();
    window.__vantuKeyWindow = true;
    window.addEventListener("keydown", appKeyHandler, true);
  });
  afterEach(() => {
    window.removeEventListener("keydown", appKeyHandler, true);
    delete window.__vantuKeyWindow;
    removeFakeBridge();
    vi.useRealTimers();
    document.body.innerHTML = "";
  });

  it.each([
    ["chat", false, "category"],
    ["memo", false, "chat"],
    ["tools", false, "memo"],
    ["chat", true, "memo"],
    ["category", true, "chat"],
    ["news", true, "category"],
  ] as const)("Tab from %s (shift %s) opens %s", (from, shiftKey, to) => {
    uiStore.setState({ activePanel: from });
    const event = press("Tab", { shiftKey });
    expect(event.defaultPrevented).toBe(true);
    expect(state().activePanel).toBe(to);
  });

  it("walks the whole ring forward and back", () => {
    uiStore.setState({ activePanel: "chat" });
    const seen: ActivePanel[] = [];
    for (let i = 0; i < 5; i++) {
      press("Tab");
      seen.push(state().activePanel);
    }
    for (let i = 0; i < 5; i++) {
      press("Tab", { shiftKey: true });
      seen.push(state().activePanel);
    }
    expect(seen).toEqual(["category", "news", "tools", "memo", "chat", "memo", "tools", "news", "category", "chat"]);
  });

  it.each([
    ["no panel", {}],
    ["the sign-in panel", { isLoginPanelOpen: true }],
    ["the occupation picker", { activePanel: "memo" as PanelName, isOccupationPickerOpen: true }],
    ["the account menu", { isAccountMenuOpen: true }],
  ])("leaves Tab to the page with %s", (_case, open) => {
    uiStore.setState(open);
    const before = state().activePanel;
    const event = press("Tab");
    expect(event.defaultPrevented).toBe(false);
    expect(state().activePanel).toBe(before);
  });

  it("moves the focus into the new panel's field after bringing the window forward", async () => {
    document.body.innerHTML = '<input data-vantu-key-sink /><input type="search" id="q" />';
    uiStore.setState({ activePanel: "chat" });
    press("Tab");
    await vi.advanceTimersByTimeAsync(40);
    expect(document.activeElement?.id).toBe("q");
  });

  it.each([
    ["a panel", { activePanel: "news" as PanelName }],
    ["the sign-in panel", { isLoginPanelOpen: true }],
    ["the account menu", { isAccountMenuOpen: true }],
  ])("Escape closes %s", (_case, open) => {
    uiStore.setState(open);
    const event = press("Escape");
    expect(event.defaultPrevented).toBe(true);
    expect(state()).toMatchObject({ activePanel: "none", isLoginPanelOpen: false, isAccountMenuOpen: false, isRevealed: true });
  });

  it("leaves Escape to the focused element when nothing is open", () => {
    expect(press("Escape").defaultPrevented).toBe(false);
  });

  it("re-sends arrows as app keys, keeping the caret's keys in text fields", () => {
    const sent: unknown[] = [];
    const onAppKey = (e: Event) => sent.push((e as CustomEvent).detail);
    window.addEventListener(APP_KEY_EVENT, onAppKey);
    document.body.innerHTML = '<input id="t" /><textarea id="a"></textarea><input type="checkbox" id="c" />';
    const focus = (id: string) => (document.getElementById(id) as HTMLElement).focus();
    const results: boolean[] = [];
    focus("t");
    results.push(press("ArrowLeft", {}, document.activeElement!).defaultPrevented);
    focus("a");
    results.push(press("ArrowUp", { shiftKey: true }, document.activeElement!).defaultPrevented);
    focus("c");
    results.push(press("ArrowDown", {}, document.activeElement!).defaultPrevented);
    window.removeEventListener(APP_KEY_EVENT, onAppKey);
    expect(results).toEqual([false, false, true]);
    expect(sent).toEqual([
      { key: "ArrowLeft", shiftKey: false },
      { key: "ArrowUp", shiftKey: true },
      { key: "ArrowDown", shiftKey: false },
    ]);
  });

  it.each([
    ["a dialog is open", () => openModal()],
    ["the window is not the key window", () => ((window.__vantuKeyWindow = false), () => {})],
  ])("ignores every key while %s", (_case, setUp) => {
    const release = setUp();
    uiStore.setState({ activePanel: "chat" });
    const sent = vi.fn();
    window.addEventListener(APP_KEY_EVENT, sent);
    const events = [press("Escape"), press("Tab"), press("ArrowDown")];
    window.removeEventListener(APP_KEY_EVENT, sent);
    release?.();
    expect(events.map((e) => e.defaultPrevented)).toEqual([false, false, false]);
    expect(sent).not.toHaveBeenCalled();
    expect(state().activePanel).toBe("chat");
  });

  it("ignores keys during an input-method composition", () => {
    uiStore.setState({ activePanel: "chat" });
    press("Escape", { isComposing: true });
    expect(state().activePanel).toBe("chat");
  });
});

describe("openModal", () => {
  it("counts dialogs and releases each once", () => {
    const first = openModal();
    const second = openModal();
    first();
    first();
    expect(isModalOpen()).toBe(true);
    second();
    expect(isModalOpen()).toBe(false);
    second();
    expect(isModalOpen()).toBe(false);
  });
});

describe("useListKeyboardNav", () => {
  let now = 500_000;
  const press = (key: string, target: EventTarget = document.body, init: KeyboardEventInit = {}) => {
    now += 100;
    vi.setSystemTime(now);
    const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...init });
    act(() => {
      target.dispatchEvent(event);
    });
    return event;
  };

  beforeEach(() => {
    vi.useFakeTimers();
    window.__vantuKeyWindow = true;
  });
  afterEach(() => {
    window.removeEventListener("keydown", appKeyHandler, true);
    delete window.__vantuKeyWindow;
    vi.useRealTimers();
    document.body.innerHTML = "";
  });

  it.each([
    ["before", true],
    ["after", false],
  ])("moves one row per press with the global handler registered %s the list", (_order, globalFirst) => {
    if (globalFirst) window.addEventListener("keydown", appKeyHandler, true);
    const { result } = renderHook(() => useListKeyboardNav(true, 3, () => {}));
    if (!globalFirst) window.addEventListener("keydown", appKeyHandler, true);
    const seen: number[] = [];
    for (const key of ["ArrowDown", "ArrowDown", "ArrowDown", "ArrowUp", "ArrowUp"]) {
      press(key);
      seen.push(result.current.index);
    }
    expect(seen).toEqual([1, 2, 0, 2, 1]);
  });

  it("moves once for a key repeat that is not re-sent", () => {
    window.addEventListener("keydown", appKeyHandler, true);
    const { result } = renderHook(() => useListKeyboardNav(true, 5, () => {}));
    press("ArrowDown");
    now -= 80; // the next press comes 20 ms after the first
    press("ArrowDown");
    expect(result.current.index).toBe(2);
  });

  it("activates the highlighted row on Enter, pressed for 120 ms", () => {
    const onActivate = vi.fn();
    const { result } = renderHook(() => useListKeyboardNav(true, 3, onActivate));
    press("ArrowDown");
    const event = press("Enter");
    expect(onActivate).toHaveBeenCalledWith(1);
    expect(event.defaultPrevented).toBe(true);
    expect(result.current.pressed).toBe(true);
    act(() => vi.advanceTimersByTime(120));
    expect(result.current.pressed).toBe(false);
  });

  it("leaves keys to text areas, other inputs and buttons", () => {
    document.body.innerHTML =
      '<textarea id="a"></textarea><input id="t" /><input type="number" id="n" /><input type="search" id="s" /><button id="b">x</button><input data-vantu-key-sink id="k" />';
    const onActivate = vi.fn();
    const { result } = renderHook(() => useListKeyboardNav(true, 3, onActivate));
    const at = (id: string) => {
      const el = document.getElementById(id)!;
      el.focus();
      return el;
    };
    press("ArrowDown", at("a"));
    press("ArrowDown", at("t"));
    expect(result.current.index).toBe(0);
    press("ArrowDown", at("s"));
    press("ArrowDown", at("k"));
    expect(result.current.index).toBe(2);
    press("Enter", at("b"));
    press("Enter", at("a"));
    press("Enter", at("n"));
    expect(onActivate).not.toHaveBeenCalled();
    press("Enter", at("t"));
    press("Enter", at("k"));
    expect(onActivate.mock.calls).toEqual([[2], [2]]);
  });

  it("ignores keys with modifiers, an empty list, and a disabled list", () => {
    const onActivate = vi.fn();
    const { result, rerender } = renderHook(({ enabled, count }) => useListKeyboardNav(enabled, count, onActivate), {
      initialProps: { enabled: true, count: 3 },
    });
    press("ArrowDown", document.body, { ctrlKey: true });
    expect(result.current.index).toBe(0);
    rerender({ enabled: true, count: 0 });
    press("ArrowDown");
    press("Enter");
    rerender({ enabled: false, count: 3 });
    press("ArrowDown");
    press("Enter");
    expect(result.current.index).toBe(0);
    expect(onActivate).not.toHaveBeenCalled();
  });

  it("returns to the first row when the count changes", () => {
    const { result, rerender } = renderHook(({ count }) => useListKeyboardNav(true, count, () => {}), {
      initialProps: { count: 4 },
    });
    press("ArrowDown");
    press("ArrowDown");
    expect(result.current.index).toBe(2);
    rerender({ count: 2 });
    expect(result.current.index).toBe(0);
  });

  it("scrolls the highlighted row into view on the next frame", async () => {
    const scrolled = vi.fn();
    function List() {
      const { index } = useListKeyboardNav(true, 2, () => {});
      return (
        <ul>
          {[0, 1].map((i) => (
            <li key={i} data-kb-active={i === index ? "true" : undefined} ref={(el) => void (el && (el.scrollIntoView = () => scrolled(i)))}>
              {i}
            </li>
          ))}
        </ul>
      );
    }
    render(<List />);
    press("ArrowDown");
    await act(() => vi.runOnlyPendingTimersAsync());
    expect(scrolled).toHaveBeenLastCalledWith(1);
    expect(screen.getByText("1")).toHaveAttribute("data-kb-active", "true");
  });
});
