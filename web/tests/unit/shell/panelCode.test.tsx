import { act, render, screen } from "@testing-library/react";
import type { ComponentType } from "react";
import { panelCode, WithCode, type PanelCode } from "@/shell/panelCode";
import { preloadWhenIdle } from "@/shell/preloadWhenIdle";

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

const Content = ({ text }: { text: string }) => <p>{text}</p>;
const fallback = <p role="status">加载中</p>;

/** Records whether the fallback was ever put into the page, however briefly. */
function watchFallback(): () => boolean {
  let seen = false;
  const observer = new MutationObserver(() => {
    if (document.querySelector('[role="status"]')) seen = true;
  });
  observer.observe(document.body, { subtree: true, childList: true });
  return () => {
    observer.disconnect();
    return seen;
  };
}

describe("a panel's code", () => {
  it("loads its chunk once however often it is asked, and again after a failed load", async () => {
    const load = vi
      .fn<() => Promise<ComponentType<{ text: string }>>>()
      .mockRejectedValueOnce(new Error("chunk gone"))
      .mockResolvedValue(Content);
    const code = panelCode(load);

    await expect(code.load()).rejects.toThrow("chunk gone");
    expect(code.ready()).toBeUndefined();
    const [first, second] = [code.load(), code.load()];
    expect(await first).toBe(Content);
    expect(await second).toBe(Content);
    expect(load).toHaveBeenCalledTimes(2);
    expect(code.ready()).toBe(Content);
  });

  it("renders a loaded panel in its first commit: the fallback never shows", async () => {
    const code = panelCode(async () => Content);
    await code.load();
    const fallbackSeen = watchFallback();

    render(<WithCode code={code} props={{ text: "待办" }} fallback={fallback} />);

    expect(screen.getByText("待办")).toBeInTheDocument();
    expect(fallbackSeen()).toBe(false);
  });

  it("shows a panel opened before its code the moment the code arrives", async () => {
    const chunk = deferred<ComponentType<{ text: string }>>();
    const code = panelCode(() => chunk.promise);

    render(<WithCode code={code} props={{ text: "待办" }} fallback={fallback} />);
    expect(screen.getByRole("status")).toHaveTextContent("加载中");

    await act(async () => chunk.resolve(Content));
    expect(screen.getByText("待办")).toBeInTheDocument();
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("keeps the fallback when the chunk fails, and a later opening loads it again", async () => {
    const load = vi
      .fn<() => Promise<ComponentType<{ text: string }>>>()
      .mockRejectedValueOnce(new Error("chunk gone"))
      .mockResolvedValue(Content);
    const code = panelCode(load);
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});

    const first = render(<WithCode code={code} props={{ text: "待办" }} fallback={fallback} />);
    await act(async () => {});
    expect(screen.getByRole("status")).toBeInTheDocument();
    first.unmount();

    render(<WithCode code={code} props={{ text: "待办" }} fallback={fallback} />);
    expect(await screen.findByText("待办")).toBeInTheDocument();
    expect(load).toHaveBeenCalledTimes(2);
    warn.mockRestore();
  });
});

describe("loading the panels ahead", () => {
  let visibility: DocumentVisibilityState;
  let frames: FrameRequestCallback[];
  let idles: (IdleRequestCallback | null)[];

  beforeEach(() => {
    visibility = "hidden";
    frames = [];
    idles = [];
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => visibility });
    vi.stubGlobal("requestAnimationFrame", (callback: FrameRequestCallback) => frames.push(callback));
    vi.stubGlobal("cancelAnimationFrame", (id: number) => void (frames[id - 1] = () => {}));
    vi.stubGlobal("requestIdleCallback", (callback: IdleRequestCallback) => idles.push(callback));
    vi.stubGlobal("cancelIdleCallback", (id: number) => void (idles[id - 1] = null));
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    delete (document as { visibilityState?: unknown }).visibilityState;
  });

  const runFrames = () => frames.splice(0).forEach((frame) => frame(0));
  const runIdle = () => idles.splice(0).forEach((idle) => idle?.({ didTimeout: false, timeRemaining: () => 10 }));
  const settle = () => act(async () => {});

  /** Three chunks whose loads the test settles by hand. */
  function chunks() {
    const loads = [0, 1, 2].map(() => deferred<ComponentType<object>>());
    const started: number[] = [];
    const code: PanelCode<object>[] = loads.map((chunk, i) =>
      panelCode(() => {
        started.push(i);
        return chunk.promise;
      }),
    );
    return { loads, started, code };
  }

  it("waits until the bar is on screen, then loads one chunk per idle moment, going on past a failure and whatever the user does", async () => {
    const { loads, started, code } = chunks();
    const done = vi.fn();
    preloadWhenIdle(code, done);
    runFrames();
    runIdle();
    expect(started).toEqual([]);

    visibility = "visible";
    document.dispatchEvent(new Event("visibilitychange"));
    expect(idles).toHaveLength(0);
    runFrames();
    expect(started).toEqual([]);
    runIdle();
    expect(started).toEqual([0]);

    // The next chunk waits for this one and for another idle moment.
    runIdle();
    expect(started).toEqual([0]);
    window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" }));
    window.dispatchEvent(new MouseEvent("pointerdown"));
    loads[0].reject(new Error("chunk gone"));
    await settle();
    runIdle();
    expect(started).toEqual([0, 1]);

    loads[1].resolve(Content as ComponentType<object>);
    await settle();
    runIdle();
    expect(started).toEqual([0, 1, 2]);
    expect(code[1].ready()).toBe(Content);
    expect(done).not.toHaveBeenCalled();
    loads[2].resolve(Content as ComponentType<object>);
    await settle();
    runIdle();
    expect(done).toHaveBeenCalledOnce();
  });

  it("shares its load with a panel opened meanwhile", async () => {
    const { loads, started, code } = chunks();
    visibility = "visible";
    preloadWhenIdle(code);
    runFrames();
    const opened = code[0].load();
    runIdle();
    loads[0].resolve(Content as ComponentType<object>);
    expect(await opened).toBe(Content);
    expect(started).toEqual([0]);
  });

  it("stops when the page's shell goes away", async () => {
    const { loads, started, code } = chunks();
    visibility = "visible";
    const stop = preloadWhenIdle(code);
    runFrames();
    runIdle();
    loads[0].resolve(Content as ComponentType<object>);
    await settle();
    stop();
    runIdle();
    await settle();
    expect(started).toEqual([0]);
  });

  it("takes a pause whose timer fires on time for an idle moment where the page has no idle callbacks", async () => {
    vi.stubGlobal("requestIdleCallback", undefined);
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "performance"] });
    try {
      const { started, code } = chunks();
      visibility = "visible";
      preloadWhenIdle(code, () => {});
      runFrames();
      // The thread was busy: the pause's timer fires half a second late, and it pauses again.
      vi.advanceTimersByTime(0);
      const busy = performance.now() + 500;
      const now = vi.spyOn(performance, "now").mockImplementation(() => busy);
      await vi.runOnlyPendingTimersAsync();
      now.mockRestore();
      expect(started).toEqual([]);
      await vi.runOnlyPendingTimersAsync();
      expect(started).toEqual([0]);
    } finally {
      vi.useRealTimers();
    }
  });
});
