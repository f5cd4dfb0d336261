// Whose resize is it? A fake shell window whose resize events arrive late, out of order and
// repeated, as they do from a busy window manager: the page's own sizes, the ones its resizes
// start from and the ones they set, never land in the UI store; the user's resizes and drags do,
// a drag once, with the size the window has when it ends.
import { act, render } from "@testing-library/react";
import { uiStore } from "@/shell/uiStore";
import { forgetOwnSizes } from "@/window/ownResizes";
import { useWindowSizeSync } from "@/window/useWindowSizeSync";
import { startWindowResize } from "@/window/windowSizing";
import { resetStores } from "../fakeBridge";
import { installFakeShell, monitorWithWorkArea, removeFakeShell, settle, type FakeShell } from "./fakeShell";

function Probe() {
  useWindowSizeSync();
  return null;
}

type Size = [number, number];

let clock = Date.parse("2026-05-04T08:00:00Z");
let shell: FakeShell;

const stored = (): Size => [uiStore.getState().expandedWidth, uiStore.getState().expandedHeight];

/** Lets time pass with the page's promise chains running between the timer steps. */
async function pass(ms: number) {
  await act(async () => {
    for (let left = ms; left > 0; left -= 50) {
      vi.advanceTimersByTime(Math.min(50, left));
      await settle();
    }
  });
}

/** The window takes a size and the shell reports it. */
async function windowAt([width, height]: Size) {
  shell.win.size = { width, height };
  await report([width, height]);
}

/** A resize event reaches the page, which may be long after the window took that size. */
async function report([width, height]: Size) {
  await act(async () => {
    shell.raise("vantu://resize", { width, height });
    await settle();
  });
}

async function mountWith(state: Partial<ReturnType<typeof uiStore.getState>>) {
  uiStore.setState(state);
  render(<Probe />);
  await act(settle);
  await pass(1000);
  shell.clear();
}

async function openPanel(panel: "tools" | "chat" | "memo") {
  await act(async () => {
    uiStore.getState().openPanel(panel);
    await settle();
  });
}

beforeEach(() => {
  vi.useFakeTimers();
  clock += 3_600_000;
  vi.setSystemTime(clock);
  resetStores();
  forgetOwnSizes();
  shell = installFakeShell({ monitor: monitorWithWorkArea(700) });
});
afterEach(() => {
  removeFakeShell();
  vi.useRealTimers();
});

describe("the page's own resizes, as a busy window manager reports them", () => {
  // What the window manager reports after the tools panel opens from the bar (466×76 → 1080×630,
  // stored 1080×760): each step is [ms to wait, size reported], the window ending at its last size.
  it.each([
    ["within the guard", [[0, [1080, 630]]]],
    ["2 s after the request", [[2000, [1080, 630]]]],
    ["the bar's size, then the panel's, 2 s after the request", [[2000, [466, 76]], [100, [1080, 630]]]],
    ["the bar's size late, after the panel's", [[0, [1080, 630]], [2000, [466, 76]]]],
    ["the bar's size repeated long after", [[0, [466, 76]], [0, [1080, 630]], [1500, [466, 76]], [1500, [466, 76]]]],
    ["the bar's size late, twice", [[0, [1080, 630]], [900, [466, 76]], [900, [466, 76]]]],
  ] as [string, [number, Size][]][])("opening tools: %s", async (_name, steps) => {
    await mountWith({});
    await openPanel("tools");
    shell.clear();
    for (const [wait, size] of steps) {
      await pass(wait);
      await report(size);
    }
    await pass(2000);
    expect(stored()).toEqual([1080, 760]);
    expect(shell.sent("window|set_size")).toEqual([]);
  });

  it("takes not the size it started from when the window is still at it as the guard lapses, and the shell answers late", async () => {
    await mountWith({});
    const release = shell.hold("window|set_position");
    await openPanel("tools");
    // The window manager has not taken the panel's size up yet; the page's sequence waits on the shell.
    await windowAt([466, 76]);
    await pass(2500);
    release();
    await windowAt([1080, 630]);
    await report([466, 76]);
    await pass(2000);
    expect(stored()).toEqual([1080, 760]);
    expect(shell.logicalSize()).toEqual({ width: 1080, height: 630 });
  });

  it("ignores a late size of the panel before when one panel follows another at once", async () => {
    await mountWith({ activePanel: "chat", expandedWidth: 600, expandedHeight: 500 });
    shell.win.size = { width: 600, height: 500 };
    await openPanel("tools");
    await openPanel("memo");
    for (const size of [[1080, 630], [600, 500], [466, 548], [1080, 630], [600, 500]] as Size[]) await report(size);
    await pass(2000);
    expect(stored()).toEqual([466, 548]);
    expect(shell.logicalSize()).toEqual({ width: 466, height: 548 });
  });

  it("still stores the user's resize after such a storm, and a user's resize held back by the guard", async () => {
    await mountWith({});
    await openPanel("tools");
    await report([1080, 630]);
    await report([466, 76]);
    await pass(1000);
    await windowAt([900, 500]);
    expect(stored()).toEqual([900, 500]);

    // A resize from outside while the page's own is under way: the window's size once the guard
    // has lapsed is what counts, not a passing event.
    await act(async () => {
      uiStore.getState().setExpandedSize(1000, 600);
      await settle();
    });
    await windowAt([1100, 610]);
    await report([1000, 600]);
    await pass(1000);
    expect(stored()).toEqual([1100, 610]);
  });

  it("takes a size the page once set as the user's when the user has resized in between", async () => {
    await mountWith({ activePanel: "chat", expandedWidth: 600, expandedHeight: 500 });
    await windowAt([900, 520]);
    await pass(1000);
    await windowAt([600, 500]);
    expect(stored()).toEqual([600, 500]);
  });
});

describe("a drag the page starts", () => {
  it("stores the size the window has when the drag ends, once, whatever passed on the way", async () => {
    await mountWith({ activePanel: "chat", expandedWidth: 600, expandedHeight: 500 });
    shell.win.size = { width: 600, height: 500 };
    const setExpandedSize = vi.spyOn(uiStore.getState(), "setExpandedSize");
    const release = shell.hold("window|start_resize_dragging");
    void startWindowResize("SouthEast");
    for (const size of [[601, 500], [640, 530], [700, 560], [760, 590], [760, 590]] as Size[]) {
      await windowAt(size);
      await pass(300);
    }
    expect(setExpandedSize).not.toHaveBeenCalled();
    expect(shell.sent("window|set_size")).toEqual([]);

    // The window manager's last step lands as the pointer is let go; a step before it is reported late.
    shell.win.size = { width: 771, height: 596 };
    release();
    await pass(50);
    await report([771, 596]);
    await report([700, 560]);
    await pass(2000);
    expect(setExpandedSize.mock.calls).toEqual([[771, 596]]);
    expect(stored()).toEqual([771, 596]);
    // The page asks for nothing but the size the drag left.
    expect(shell.sent("window|set_size")).toEqual([{ width: 771, height: 596 }]);
    expect(shell.logicalSize()).toEqual({ width: 771, height: 596 });

    // And it opens at that size again.
    await act(async () => {
      uiStore.getState().closePanels();
      await settle();
    });
    await openPanel("chat");
    expect(shell.logicalSize()).toEqual({ width: 771, height: 596 });
  });

  it("stores the end of a drag that ends inside the guard of the page's own resize", async () => {
    await mountWith({ activePanel: "chat", expandedWidth: 600, expandedHeight: 500 });
    const release = shell.hold("window|start_resize_dragging");
    void startWindowResize("SouthWest");
    await windowAt([650, 520]);
    // A store change re-applies the mode while the drag runs: its guard is still up at the end.
    await act(async () => {
      uiStore.setState({ isRevealed: true, expandedHeight: 501 });
      await settle();
    });
    shell.win.size = { width: 700, height: 540 };
    release();
    await act(settle);
    expect(stored()).toEqual([700, 540]);
  });

  it("starts the drag afresh: a size the page once set is the user's when a drag ends at it", async () => {
    await mountWith({});
    await openPanel("tools");
    const release = shell.hold("window|start_resize_dragging");
    void startWindowResize("NorthWest");
    await windowAt([1080, 630]);
    release();
    await pass(100);
    expect(stored()).toEqual([1080, 630]);
  });
});
