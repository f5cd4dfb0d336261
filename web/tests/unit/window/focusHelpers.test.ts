import {
  focusActiveField,
  focusActiveFieldOnKeyReady,
  focusChatComposer,
  requestChatComposerFocus,
} from "@/window/focusHelpers";
import { isWindowKey, setWindowKey } from "@/window/foregroundFlag";
import { uiStore, type ActivePanel } from "@/shell/uiStore";
import { resetStores } from "../fakeBridge";

const activeId = () => document.activeElement?.id || null;

describe("field focus", () => {
  beforeEach(() => resetStores());
  afterEach(() => {
    document.body.innerHTML = "";
    vi.useRealTimers();
  });

  it.each([
    // panel, page, focused
    ["chat", '<textarea id="c" data-vantu-chat-composer="panel"></textarea><input id="k" data-vantu-key-sink />', "c"],
    ["chat", '<input id="k" data-vantu-key-sink />', "k"],
    ["tools", '<input id="f" data-vantu-first-field /><input type="search" id="s" />', "s"],
    ["category", '<input id="f" data-vantu-first-field /><input id="k" data-vantu-key-sink />', "f"],
    ["memo", '<input type="search" id="s" /><textarea id="f" data-vantu-first-field></textarea>', "f"],
    ["memo", '<input id="k" data-vantu-key-sink />', "k"],
    ["news", "<p>nothing to focus</p>", null],
  ] as [ActivePanel, string, string | null][])("with %s open focuses %s in %s", (panel, html, expected) => {
    document.body.innerHTML = html;
    uiStore.setState({ activePanel: panel });
    expect(focusActiveField()).toBe(expected !== null);
    expect(activeId()).toBe(expected);
  });

  it("prefers the panel's composer over others and never falls back when one exists", () => {
    document.body.innerHTML =
      '<textarea id="other" data-vantu-chat-composer></textarea><textarea id="panel" data-vantu-chat-composer="panel"></textarea><input id="k" data-vantu-key-sink />';
    expect(focusChatComposer()).toBe(true);
    expect(activeId()).toBe("panel");
    document.body.innerHTML = '<div id="d" data-vantu-chat-composer="panel"></div><input id="k" data-vantu-key-sink />';
    expect(focusChatComposer()).toBe(false);
    expect(activeId()).toBeNull();
  });

  it("keeps trying the composer for about 600 ms while the chat panel renders", () => {
    vi.useFakeTimers();
    const requested = vi.fn();
    window.addEventListener("vantu-focus-chat", requested);
    requestChatComposerFocus();
    window.removeEventListener("vantu-focus-chat", requested);
    expect(requested).toHaveBeenCalledOnce();
    vi.advanceTimersByTime(500);
    document.body.innerHTML = '<textarea id="c" data-vantu-chat-composer="panel"></textarea><input id="x" />';
    vi.advanceTimersByTime(50);
    expect(activeId()).toBe("c");
    // once it has the focus it stops trying
    (document.getElementById("x") as HTMLElement).focus();
    vi.advanceTimersByTime(200);
    expect(activeId()).toBe("x");
  });

  it("gives up after 12 retries", () => {
    vi.useFakeTimers();
    requestChatComposerFocus();
    vi.advanceTimersByTime(600);
    document.body.innerHTML = '<textarea id="c" data-vantu-chat-composer="panel"></textarea>';
    vi.advanceTimersByTime(200);
    expect(activeId()).toBeNull();
  });

  it("focuses the panel's field when the window can take keys, and nothing with no panel open", () => {
    document.body.innerHTML = '<input id="f" data-vantu-first-field />';
    const stop = focusActiveFieldOnKeyReady();
    window.dispatchEvent(new Event("vantu-native-key-ready"));
    expect(activeId()).toBeNull();
    uiStore.setState({ activePanel: "memo" });
    window.dispatchEvent(new Event("vantu-native-key-ready"));
    stop();
    expect(activeId()).toBe("f");
  });
});

describe("key-window flag", () => {
  afterEach(() => delete window.__vantuKeyWindow);

  it("follows the document's focus until something sets it", () => {
    const hasFocus = vi.spyOn(document, "hasFocus").mockReturnValue(true);
    expect(isWindowKey()).toBe(true);
    setWindowKey(false);
    expect(isWindowKey()).toBe(false);
    hasFocus.mockRestore();
  });
});
