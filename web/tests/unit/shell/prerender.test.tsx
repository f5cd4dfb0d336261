// The page as it arrives with its markup: the first script, the input held until the page can
// answer it, and the take-over of the build-time markup by the live page.
import { act, fireEvent, waitFor } from "@testing-library/react";
import { useEffect, useState } from "react";
import { flushSync } from "react-dom";
import { hydrateRoot } from "react-dom/client";
import { renderToString } from "react-dom/server";
import { MotionGlobalConfig } from "framer-motion";
import { authStore } from "@/auth/authStore";
import { bootPage, type AppModule } from "@/shell/boot/bootPage";
import { holdEarlyInput, replayEdit, type EarlyInput } from "@/shell/boot/earlyInput";
import { AppRoot } from "@/shell/AppRoot";
import { mountApp } from "@/shell/mountApp";
import { PANELS } from "@/shell/panelTable";
import { uiStore } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores, type FakeBridge } from "../fakeBridge";

// A chat panel that announces the draft it was opened with, as the real one sends it.
vi.mock("@/chat/ChatPanel", () => ({
  ChatPanel({ initialDraft }: { initialDraft: string }) {
    useEffect(() => {
      if (initialDraft) window.dispatchEvent(new CustomEvent("test-chat-sent", { detail: initialDraft }));
    }, [initialDraft]);
    return <section aria-label="与我对话" />;
  },
}));

describe("replaying typing onto a field the page has changed since", () => {
  it.each([
    // current text, text before the edit, after it, expected
    ["", "", "hi", "hi"],
    ["hi", "hi", "hi!", "hi!"],
    ["", "hi", "him", "m"], // the message was sent and the field emptied meanwhile
    ["m", "him", "himo", "mo"],
    ["abc", "abc", "ac", "ac"],
    ["xyz", "abc", "abdc", "xydz"], // an insertion keeps its place in a changed text
    ["", "abc", "", ""],
    ["hello", "", "hello", "hello"], // the take-over kept the typed text
  ])("on %j, %j → %j gives %j", (current, before, after, expected) => {
    expect(replayEdit(current, before, after)).toBe(expected);
  });
});

describe("input held before the page can answer", () => {
  let page: HTMLElement;
  const heard: string[] = [];
  const listen = (event: Event) =>
    heard.push(event instanceof KeyboardEvent ? `${event.type}:${event.key}` : `${event.type}:${(event.target as Element).id}`);

  beforeEach(() => {
    heard.length = 0;
    document.body.innerHTML = `<div id="page"><button id="a">a</button><button id="b">b</button>
      <form id="f"><input id="field" type="text" value=""></form></div>`;
    page = document.getElementById("page")!;
    for (const type of ["click", "keydown", "submit"]) page.addEventListener(type, listen);
  });
  afterEach(() => {
    for (const type of ["click", "keydown", "submit"]) page.removeEventListener(type, listen);
  });

  it("keeps clicks and keys from the page until released, then hands them over in order, once", () => {
    const early = holdEarlyInput();
    fireEvent.click(document.getElementById("b")!);
    fireEvent.keyDown(page, { key: "Escape" });
    fireEvent.click(document.getElementById("a")!);
    expect(heard).toEqual([]);
    early.release();
    expect(heard).toEqual(["click:b", "keydown:Escape", "click:a"]);
    early.release();
    expect(heard).toHaveLength(3);
    // Released: the page hears input at once, and only once.
    fireEvent.click(document.getElementById("a")!);
    expect(heard).toEqual(["click:b", "keydown:Escape", "click:a", "click:a"]);
  });

  it("never lets Enter or a submission reload the page, and hands the Enter over", () => {
    const early = holdEarlyInput();
    const field = document.getElementById("field")!;
    const enterFollowed = fireEvent.keyDown(field, { key: "Enter" });
    const submitFollowed = fireEvent.submit(document.getElementById("f")!);
    expect([enterFollowed, submitFollowed]).toEqual([false, false]);
    early.release();
    expect(heard).toEqual(["keydown:Enter"]);
  });

  it("types held text once into a field whose typed text the page kept as it took over", () => {
    const early = holdEarlyInput();
    const field = document.getElementById("field") as HTMLInputElement;
    for (const text of ["h", "hi", "hi!"]) {
      fireEvent.keyDown(field, { key: text.at(-1) });
      fireEvent.input(field, { target: { value: text } });
    }
    field.value = "hi!";
    early.release();
    expect(field.value).toBe("hi!");
  });

  it("replays each step only after the page finished the one before", () => {
    const early = holdEarlyInput();
    fireEvent.click(document.getElementById("a")!);
    fireEvent.click(document.getElementById("b")!);
    const steps: string[] = [];
    early.release((step) => {
      steps.push(`before ${heard.length}`);
      step();
      steps.push(`after ${heard.length}`);
    });
    expect(steps).toEqual(["before 0", "after 1", "before 1", "after 2"]);
  });
});

describe("typing held in a field of the markup", () => {
  // A field the page keeps in its state, as the bar's chat input does.
  function Field({ onText }: { onText: (text: string) => void }) {
    const [text, setText] = useState("");
    return (
      <input
        type="text"
        value={text}
        onChange={(e) => {
          setText(e.target.value);
          onText(e.target.value);
        }}
      />
    );
  }

  it("reaches the page once, though the take-over leaves the typed text in the field", async () => {
    const container = document.createElement("div");
    container.innerHTML = renderToString(<Field onText={() => {}} />);
    document.body.replaceChildren(container);
    const input = container.querySelector("input")!;
    const early = holdEarlyInput();
    // The engine puts each key's text into the field itself.
    fireEvent.input(input, { target: { value: "h" } });
    fireEvent.input(input, { target: { value: "hi" } });
    const heard: string[] = [];
    await act(async () => {
      hydrateRoot(container, <Field onText={(text) => heard.push(text)} />);
    });
    expect(input.value).toBe("hi");
    act(() => early.release(flushSync));
    expect(heard).toEqual(["hi"]); // keystrokes in a row: one edit
    expect(input.value).toBe("hi");
    document.body.replaceChildren();
  });
});

describe("the page taking its build-time markup over", () => {
  let bridge: FakeBridge;
  let container: HTMLElement;
  beforeAll(() => void (MotionGlobalConfig.skipAnimations = true));
  afterAll(() => void (MotionGlobalConfig.skipAnimations = false));
  beforeEach(() => {
    localStorage.clear();
    resetStores();
    authStore.setState({ isLoading: true });
    bridge = installFakeBridge();
    bridge.on("auth_get_current_user", null);
    container = document.createElement("div");
    container.innerHTML = renderToString(<AppRoot />);
    document.body.replaceChildren(container);
  });
  afterEach(() => {
    removeFakeBridge();
    document.body.replaceChildren();
  });

  const takenOver = () =>
    new Promise<void>((resolve) => {
      const observer = new PerformanceObserver((list) => {
        if (!list.getEntriesByName("vantu-interactive").length) return;
        observer.disconnect();
        resolve();
      });
      observer.observe({ type: "mark" });
    });

  it("keeps every element of the markup and reports no mismatch", async () => {
    const errors = vi.spyOn(console, "error");
    const bar = container.querySelector('[data-component="NAV-001"]');
    const before = container.innerHTML;
    const done = takenOver();
    await act(async () => mountApp(container, holdEarlyInput()));
    await done;
    expect(container.querySelector('[data-component="NAV-001"]')).toBe(bar);
    expect(container.innerHTML).toBe(before);
    const mismatches = errors.mock.calls.filter((call) => /hydrat|预渲染接管失败|did not match/i.test(call.map(String).join(" ")));
    expect(mismatches).toEqual([]);
    errors.mockRestore();
  });

  it("answers a click, typing and Enter made before it could", async () => {
    // The chat's code is in, so the Enter's opening shows the chat itself before the click.
    await PANELS.chat.code.load();
    const early = holdEarlyInput();
    const input = container.querySelector<HTMLInputElement>('input[placeholder="与我对话"]')!;
    fireEvent.input(input, { target: { value: "你好" } });
    fireEvent.keyDown(input, { key: "Enter" });
    fireEvent.input(input, { target: { value: "你好，再" } });
    fireEvent.click(container.querySelector('button[aria-label="今日消息"]')!);
    expect(uiStore.getState().activePanel).toBe("none");

    const sent: string[] = [];
    const onSent = (e: Event) => sent.push((e as CustomEvent<string>).detail);
    window.addEventListener("test-chat-sent", onSent);
    const done = takenOver();
    await act(async () => mountApp(container, early));
    await done;
    // Enter sent what was typed before it; what came after stays in the field; the click
    // went to the news button last.
    await waitFor(() => expect(sent).toContain("你好"));
    expect(new Set(sent)).toEqual(new Set(["你好"]));
    expect(input.value).toBe("，再");
    expect(uiStore.getState().activePanel).toBe("news");
    window.removeEventListener("test-chat-sent", onSent);
  });
});

describe("the page's first script", () => {
  let bridge: FakeBridge;
  let frames: FrameRequestCallback[];
  beforeEach(() => {
    localStorage.clear();
    bridge = installFakeBridge();
    frames = [];
    vi.spyOn(window, "requestAnimationFrame").mockImplementation((callback) => frames.push(callback));
    vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    document.documentElement.removeAttribute("data-vantu-font");
  });
  afterEach(() => {
    vi.restoreAllMocks();
    removeFakeBridge();
    delete window.__vantuTestHold;
  });

  /** Runs the frames asked for so far, as a window that has just shown would. */
  const paintFrame = () => act(() => frames.splice(0).forEach((f) => f(performance.now())));
  const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

  it("asks to be shown with the stored text size set and the images loaded, asks for the rest in the first frame and takes the markup over once painted", async () => {
    localStorage.setItem("vantu.ui.fontSize.guest", "lg");
    // Hands the held input over, as the page does: no holding is left to the tests after it.
    const mounted = vi.fn((_root: HTMLElement, early?: EarlyInput) => early?.release());
    const loadApp = vi.fn(async (): Promise<AppModule> => ({ mountApp: mounted }));
    const root = document.createElement("div");
    // The document has been parsed; its images are still coming.
    const readyState = vi.spyOn(document, "readyState", "get").mockReturnValue("interactive");
    let fontWhenAsked: string | null = null;
    bridge.on("window_ready_show", () => {
      fontWhenAsked = document.documentElement.getAttribute("data-vantu-font");
      return null;
    });
    const booted = bootPage(root, loadApp);
    await settle();
    expect(bridge.names()).toEqual([]);
    readyState.mockReturnValue("complete");
    window.dispatchEvent(new Event("load"));
    await settle();
    expect(bridge.names()).toEqual(["window_ready_show"]);
    expect(fontWhenAsked).toBe("lg");
    expect(document.documentElement.getAttribute("data-vantu-os")).toBe("other");
    await settle();
    expect(loadApp).not.toHaveBeenCalled();
    // A hidden page gets no frames; the first ones come once the window shows. The rest of the
    // script is asked for in the first one, and takes the markup over once it is painted.
    paintFrame();
    expect(loadApp).toHaveBeenCalledOnce();
    await settle();
    expect(mounted).not.toHaveBeenCalled();
    paintFrame();
    await settle();
    await booted;
    expect(loadApp).toHaveBeenCalledOnce();
    expect(mounted).toHaveBeenCalledWith(root, expect.objectContaining({ release: expect.any(Function) }));
  });

  it("waits for the tests' release when they hold the page back", async () => {
    let release = () => {};
    window.__vantuTestHold = new Promise<void>((resolve) => (release = resolve));
    // Hands the held input over, as the page does: no holding is left to the tests after it.
    const mounted = vi.fn((_root: HTMLElement, early?: EarlyInput) => early?.release());
    const loadApp = vi.fn(async (): Promise<AppModule> => ({ mountApp: mounted }));
    const booted = bootPage(document.createElement("div"), loadApp);
    for (let i = 0; i < 3; i++) {
      paintFrame();
      await settle();
    }
    expect(mounted).not.toHaveBeenCalled();
    release();
    await booted;
    expect(mounted).toHaveBeenCalledOnce();
  });

  describe("failing", () => {
    function Boom(): never {
      throw new Error("渲染出错");
    }
    let heard: string[];
    let logged: unknown[][];
    beforeEach(() => {
      sessionStorage.clear();
      heard = [];
      const errors = vi.spyOn(console, "error").mockImplementation(() => {});
      logged = errors.mock.calls;
    });

    /** A page as it arrives, booted until its start has settled, as a reloaded page would be again. */
    async function boot(loadApp: () => Promise<AppModule>): Promise<void> {
      document.body.innerHTML = `<div id="page"><div id="root"><button id="held">a</button></div><button id="later">b</button></div>`;
      document.getElementById("page")!.addEventListener("click", (e) => heard.push((e.target as Element).id));
      let settled = false;
      const booted = bootPage(document.getElementById("root")!, loadApp).finally(() => void (settled = true));
      fireEvent.click(document.getElementById("held")!);
      // Outside act(): inside it React throws a failed render at the test instead of reporting it
      // to the window, as it does in the page.
      while (!settled) {
        for (const frame of frames.splice(0)) frame(performance.now());
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
      await booted;
    }
    const pageLines = () => logged.filter((call) => String(call[0]).startsWith("[page]"));
    const alertText = () => document.querySelector('[role="alert"]')?.textContent ?? null;
    /** Code that starts: it hands the held input over, as the page does. */
    const starting = async (): Promise<AppModule> => ({ mountApp: (_root, early) => early?.release() });

    const failures: { what: string; error: Error; loadApp: (error: Error) => Promise<AppModule> }[] = [
      { what: "its code does not load", error: new TypeError("Importing a module script failed."), loadApp: (error) => Promise.reject(error) },
      {
        what: "taking the markup over throws",
        error: new Error("接管出错"),
        loadApp: async (error) => ({
          mountApp() {
            throw error;
          },
        }),
      },
      {
        what: "React's first render fails, which React reports instead of throwing",
        error: new Error("渲染出错"),
        loadApp: async () => ({ mountApp: (root) => flushSync(() => hydrateRoot(root, <Boom />)) }),
      },
    ];

    it.each(failures)("when $what: logs it, drops the held input, shows the window, loads itself once more and then says it failed", async ({ error, loadApp }) => {
      const load = () => loadApp(error);
      await boot(load);
      expect(pageLines()).toEqual([[expect.stringContaining("重新加载"), expect.objectContaining({ message: error.message })]]);
      expect(bridge.names()).toContain("window_ready_show");
      expect(alertText()).toBeNull();
      // The held click is never handed to what is left of the page; a click now reaches it at once.
      fireEvent.click(document.getElementById("later")!);
      expect(heard).toEqual(["later"]);

      // The page as it loads again.
      logged.length = 0;
      bridge.calls.length = 0;
      heard.length = 0;
      await boot(load);
      expect(pageLines()).toEqual([["[page] 页面启动失败", expect.objectContaining({ message: error.message })]]);
      expect(bridge.names()).toContain("window_ready_show");
      expect(alertText()).toBe("页面没加载出来，请手动退出后再打开");
      fireEvent.click(document.getElementById("later")!);
      expect(heard).toEqual(["later"]);
    });

    it("shows the window when it fails before asking to be shown", async () => {
      const error = new Error("无法读取");
      vi.spyOn(navigator, "userAgent", "get").mockImplementation(() => {
        throw error;
      });
      await boot(starting);
      expect(pageLines()).toEqual([[expect.stringContaining("重新加载"), error]]);
      expect(bridge.names()).toEqual(["window_ready_show"]);
    });

    it("loads itself again after a later failure once it has started in between", async () => {
      const broken = () => Promise.reject(new TypeError("Importing a module script failed."));
      await boot(broken);
      await boot(starting);
      logged.length = 0;
      await boot(broken);
      expect(pageLines()).toEqual([[expect.stringContaining("重新加载"), expect.any(TypeError)]]);
      expect(alertText()).toBeNull();
    });
  });
});
