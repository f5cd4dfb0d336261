// The resize sequence against a fake shell window: sizes per mode, the bounds left behind, the
// 2-point tolerance, the resize guard, the newest call winning, and the screen's height limit.
import type { Monitor } from "@/shell/native";
import {
  applyWindowMode,
  isResizeGuardActive,
  maxPanelHeight,
  onWindowResized,
  suppressResizeEvents,
  WINDOW_AIM_MARK,
  type WindowMode,
} from "@/window/windowSizing";
import { installFakeShell, monitorWithWorkArea, removeFakeShell, settle, type FakeShell } from "./fakeShell";

let clock = Date.parse("2026-03-02T08:00:00Z");
let shell: FakeShell;

beforeEach(() => {
  vi.useFakeTimers();
  // Far from the last test, so a guard an earlier test raised has long lapsed.
  clock += 3_600_000;
  vi.setSystemTime(clock);
});
afterEach(() => {
  removeFakeShell();
  vi.useRealTimers();
});

describe("maxPanelHeight", () => {
  it.each([
    ["a 900-point work area", monitorWithWorkArea(900), 810],
    ["a 700-point work area", monitorWithWorkArea(700), 630],
    ["a 250-point work area, raised to the panel minimum", monitorWithWorkArea(250), 248],
    ["a 2000-point work area, capped", monitorWithWorkArea(2000), 1600],
    ["a 1800-pixel work area at scale 2", monitorWithWorkArea(900, 2), 810],
    ["a 701-point work area, rounded down", monitorWithWorkArea(701), 630],
    ["no monitor", null, 548],
  ] as [string, Monitor | null, number][])("gives %s %i", async (_name, monitor, expected) => {
    installFakeShell({ monitor });
    await expect(maxPanelHeight()).resolves.toBe(expected);
  });

  it("gives 548 when the monitor cannot be read, and outside the desktop shell", async () => {
    installFakeShell().fail("window|current_monitor");
    await expect(maxPanelHeight()).resolves.toBe(548);
    removeFakeShell();
    await expect(maxPanelHeight()).resolves.toBe(548);
  });
});

describe("applyWindowMode", () => {
  const bounds = () => ({
    resizable: shell.sent("window|set_resizable").at(-1)?.resizable,
    min: shell.sent("window|set_min_size").at(-1),
    max: shell.sent("window|set_max_size").at(-1),
  });

  it.each([
    // mode, requested, work area → applied size, bounds left on the window
    ["tools", [1080, 760], 700, [1080, 630], { resizable: true, min: [466, 248], max: [1200, 630] }],
    ["chat", [1400.4, 500], 1000, [1200, 500], { resizable: true, min: [466, 248], max: [1200, 900] }],
    ["category", [300, 300], 1000, [466, 300], { resizable: true, min: [466, 248], max: [1200, 900] }],
    ["memo", [700.6, 100], 1000, [701, 248], { resizable: true, min: [466, 248], max: [1200, 900] }],
    ["memo", [466, 0], 1000, [466, 248], { resizable: true, min: [466, 248], max: [1200, 900] }],
    ["chat", [466, Number.NaN], 1000, [466, 248], { resizable: true, min: [466, 248], max: [1200, 900] }],
    ["news", [900, 500], 1000, [466, 500], { resizable: true, min: [466, 248], max: [466, 900] }],
    ["news", [466, 2000], 250, [466, 248], { resizable: true, min: [466, 248], max: [466, 248] }],
    ["login", [1080, 760], 1000, [466, 418], { resizable: false, min: [466, 418], max: [466, 418] }],
    ["account", [900, 100], 1000, [466, 618], { resizable: false, min: [466, 618], max: [466, 618] }],
  ] as [WindowMode, [number, number], number, [number, number], { resizable: boolean; min: number[]; max: number[] }][])(
    "applies %s asked at %j on a %i-point work area as %j",
    async (mode, [width, height], workArea, [w, h], expected) => {
      shell = installFakeShell({ monitor: monitorWithWorkArea(workArea) });
      await applyWindowMode(mode, width, height);
      expect(shell.sent("window|set_size")).toEqual([{ width: w, height: h }]);
      expect(bounds()).toEqual({
        resizable: expected.resizable,
        min: { width: expected.min[0], height: expected.min[1] },
        max: { width: expected.max[0], height: expected.max[1] },
      });
    },
  );

  it("brings the bar back to 466×76 with fixed bounds, without asking for the monitor", async () => {
    shell = installFakeShell();
    shell.win.size = { width: 1080, height: 630 };
    await applyWindowMode("none", 1080, 630);
    expect(shell.logicalSize()).toEqual({ width: 466, height: 76 });
    expect(bounds()).toEqual({ resizable: false, min: { width: 466, height: 76 }, max: { width: 466, height: 76 } });
    expect(shell.names("window|current_monitor")).toEqual([]);
  });

  it("frees the window, resizes it, keeps its top left corner and sets the mode's bounds, in this order", async () => {
    shell = installFakeShell({ scale: 2, monitor: monitorWithWorkArea(700, 2) });
    shell.win.position = { x: 640, y: 90 };
    await applyWindowMode("tools", 1080, 760);
    expect(shell.calls.filter((c) => !c.cmd.startsWith("window|current_monitor"))).toEqual([
      { cmd: "window|scale_factor", args: {} },
      { cmd: "window|outer_position", args: {} },
      { cmd: "window|outer_size", args: {} },
      { cmd: "window|set_resizable", args: { resizable: true } },
      { cmd: "window|set_min_size", args: { width: 466, height: 1 } },
      { cmd: "window|set_max_size", args: {} },
      { cmd: "window|set_size", args: { width: 1080, height: 630 } },
      { cmd: "window|set_position", args: { x: 320, y: 45 } },
      { cmd: "window|set_resizable", args: { resizable: true } },
      { cmd: "window|set_min_size", args: { width: 466, height: 248 } },
      { cmd: "window|set_max_size", args: { width: 1200, height: 630 } },
    ]);
  });

  it.each([
    // current logical size, scale → moved back to its top left corner?
    [[1081, 631], 1, false],
    [[1078.5, 628.5], 1, false],
    [[1082, 630], 1, true],
    [[1080, 632], 1, true],
    [[1081.5, 629], 2, false],
    [[1080, 627], 2, true],
  ] as [[number, number], number, boolean][])(
    "with the window at %j (scale %i) the size is set, and the position again: %s",
    async ([width, height], scale, resized) => {
      shell = installFakeShell({ scale });
      shell.win.size = { width: width * scale, height: height * scale };
      await applyWindowMode("chat", 1080, 630);
      // The size goes out also to a window that has it: an earlier call's may still be on its way.
      expect(shell.sent("window|set_size")).toEqual([{ width: 1080, height: 630 }]);
      expect(shell.names("window|set_position").length > 0).toBe(resized);
      // Freed first only for a new size; the mode's bounds are set either way.
      expect(shell.sent("window|set_min_size")).toHaveLength(resized ? 2 : 1);
      expect(shell.sent("window|set_max_size").at(-1)).toEqual({ width: 1200, height: 900 });
    },
  );

  it("asks for the bar's size when a panel closes before the window took the panel's", async () => {
    shell = installFakeShell();
    await applyWindowMode("tools", 1080, 630);
    // The window manager has not taken the panel's size up yet.
    shell.win.size = { width: 466, height: 76 };
    await applyWindowMode("none", 466, 76);
    expect(shell.sent("window|set_size")).toEqual([
      { width: 1080, height: 630 },
      { width: 466, height: 76 },
    ]);
  });

  it.each([
    ["a completed resize", [466, 76], 280],
    ["a call that found the window at its size", [1080, 630], 200],
  ] as [string, [number, number], number][])("ignores resize events after %s for %i ms", async (_name, [w, h], ms) => {
    shell = installFakeShell();
    shell.win.size = { width: w, height: h };
    // The shell is slow to answer: the guard of the call's start has run out by the time it ends.
    const release = shell.hold("window|outer_size");
    const call = applyWindowMode("tools", 1080, 630);
    await settle();
    vi.advanceTimersByTime(500);
    release();
    await call;
    vi.advanceTimersByTime(ms - 1);
    expect(isResizeGuardActive()).toBe(true);
    vi.advanceTimersByTime(1);
    expect(isResizeGuardActive()).toBe(false);
  });

  it("ignores resize events for 420 ms from the start of a call, also one that ends at once", async () => {
    shell = installFakeShell();
    shell.fail("window|scale_factor");
    await applyWindowMode("chat", 466, 548);
    vi.advanceTimersByTime(419);
    expect(isResizeGuardActive()).toBe(true);
    vi.advanceTimersByTime(1);
    expect(isResizeGuardActive()).toBe(false);
  });

  it("ignores resize events for as long as a call waits on a slow shell, and 280 ms after", async () => {
    shell = installFakeShell();
    const release = shell.hold("window|set_position");
    const call = applyWindowMode("chat", 466, 548);
    await settle();
    vi.advanceTimersByTime(5000);
    expect(isResizeGuardActive()).toBe(true);
    release();
    await call;
    vi.advanceTimersByTime(279);
    expect(isResizeGuardActive()).toBe(true);
    vi.advanceTimersByTime(1);
    expect(isResizeGuardActive()).toBe(false);
  });

  it("never shortens the guard", () => {
    suppressResizeEvents(420);
    suppressResizeEvents(200);
    vi.advanceTimersByTime(300);
    expect(isResizeGuardActive()).toBe(true);
  });

  it("lets the newest of two overlapping calls win; the earlier one stops at its next check", async () => {
    shell = installFakeShell();
    const release = shell.hold("window|current_monitor");
    const first = applyWindowMode("tools", 1080, 760);
    await settle();
    const second = applyWindowMode("none", 466, 76);
    await second;
    shell.win.size = { width: 466, height: 90 };
    release();
    await first;
    expect(shell.sent("window|set_size")).toEqual([{ width: 466, height: 76 }]);
    expect(shell.names("window|scale_factor")).toHaveLength(1);
    expect(shell.sent("window|set_max_size")).toEqual([{ width: 466, height: 76 }]);
  });

  it("stops a superseded call between its steps", async () => {
    shell = installFakeShell();
    const release = shell.hold("window|set_size");
    const first = applyWindowMode("tools", 1080, 760);
    await settle();
    expect(shell.names("window|set_size")).toHaveLength(1);
    const second = applyWindowMode("chat", 466, 548);
    release();
    await Promise.all([first, second]);
    // the first call's size went out, but it set no position and no bounds after it
    expect(shell.sent("window|set_size")).toEqual([
      { width: 1080, height: 760 },
      { width: 466, height: 548 },
    ]);
    expect(shell.names("window|set_position")).toHaveLength(1);
    expect(shell.logicalSize()).toEqual({ width: 466, height: 548 });
    expect(shell.sent("window|set_max_size").at(-1)).toEqual({ width: 1200, height: 900 });
  });

  it("marks the size the newest call aims at on the page's timeline, one mark", async () => {
    // The real timeline: the fake clock's performance object keeps no marks.
    vi.useRealTimers();
    shell = installFakeShell();
    shell.win.size = { width: 1200, height: 630 };
    const aims = () => performance.getEntriesByName(WINDOW_AIM_MARK, "mark").map((m) => (m as PerformanceMark).detail);
    await applyWindowMode("tools", 1080, 760);
    expect(aims()).toEqual([{ width: 1080, height: 760 }]);
    // A user's size the window already has.
    shell.win.size = { width: 1200, height: 630 };
    await applyWindowMode("tools", 1200, 630);
    expect(aims()).toEqual([{ width: 1200, height: 630 }]);
  });

  it.each(["window|scale_factor", "window|outer_size", "window|set_resizable", "window|set_size"])(
    "ends quietly at the first failing command (%s)",
    async (failing) => {
      shell = installFakeShell();
      shell.fail(failing);
      // It answers the size it had aimed at when the shell failed.
      await expect(applyWindowMode("tools", 1080, 760)).resolves.toEqual({ width: 1080, height: 760 });
      const after = shell.calls.slice(shell.calls.findIndex((c) => c.cmd === failing) + 1);
      expect(after).toEqual([]);
    },
  );

  it("does nothing and never fails outside the desktop shell", async () => {
    await expect(applyWindowMode("tools", 1080, 760)).resolves.toEqual({ width: 1080, height: 548 });
  });
});

describe("onWindowResized", () => {
  it("reports each resize in whole logical points and stops when unsubscribed", async () => {
    shell = installFakeShell({ scale: 2 });
    const seen: [number, number][] = [];
    const stop = await onWindowResized((w, h) => seen.push([w, h]));
    shell.raise("vantu://resize", { width: 933, height: 1261 });
    await settle();
    stop();
    shell.raise("vantu://resize", { width: 1000, height: 1000 });
    await settle();
    expect(seen).toEqual([[467, 631]]);
    expect(shell.names("event|")).toEqual(["event|listen", "event|unlisten"]);
  });

  it("answers a function that does nothing when the shell refuses the subscription", async () => {
    shell = installFakeShell();
    shell.fail("event|listen", "event|listen not allowed");
    const seen: unknown[] = [];
    const stop = await onWindowResized((w, h) => seen.push([w, h]));
    shell.raise("vantu://resize", { width: 600, height: 600 });
    await settle();
    expect(() => stop()).not.toThrow();
    expect(seen).toEqual([]);
  });
});
