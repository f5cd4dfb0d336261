// The hook that keeps the window and the UI store in step, against a fake shell window: a stored
// size that no longer fits, the mode applied on each store change, and the user's own resizes.
import { act, render } from "@testing-library/react";
import { uiStore } from "@/shell/uiStore";
import { useWindowSizeSync } from "@/window/useWindowSizeSync";
import { resetStores } from "../fakeBridge";
import { installFakeShell, monitorWithWorkArea, removeFakeShell, settle, type FakeShell } from "./fakeShell";

function Probe() {
  useWindowSizeSync();
  return null;
}

let clock = Date.parse("2026-04-02T08:00:00Z");
let shell: FakeShell;

async function mount() {
  const view = render(<Probe />);
  await act(settle);
  return view;
}

/** A resize by the user, once the guard of the page's own resizes has run out. */
async function userResize(width: number, height: number) {
  vi.advanceTimersByTime(1000);
  shell.clear();
  shell.win.size = { width, height };
  await act(async () => {
    shell.raise("vantu://resize", { width, height });
    await settle();
  });
}

const stored = () => [uiStore.getState().expandedWidth, uiStore.getState().expandedHeight];

beforeEach(() => {
  vi.useFakeTimers();
  clock += 3_600_000;
  vi.setSystemTime(clock);
  resetStores();
  shell = installFakeShell({ monitor: monitorWithWorkArea(700) });
});
afterEach(() => {
  removeFakeShell();
  vi.useRealTimers();
});

describe("useWindowSizeSync", () => {
  it.each([
    [[1500, 900], [1200, 630]],
    [[300, 100], [466, 248]],
    [[900, 600], [900, 600]],
  ])("brings a stored panel size of %j within this screen's bounds: %j", async (before, after) => {
    uiStore.setState({ expandedWidth: before[0], expandedHeight: before[1] });
    const setExpandedSize = vi.spyOn(uiStore.getState(), "setExpandedSize");
    await mount();
    expect(stored()).toEqual(after);
    expect(setExpandedSize).toHaveBeenCalledTimes(before[0] === after[0] && before[1] === after[1] ? 0 : 1);
  });

  it("keeps the bar at 466×76 and resizes the window before paint as panels open and close", async () => {
    await mount();
    expect(shell.logicalSize()).toEqual({ width: 466, height: 76 });
    await act(async () => {
      uiStore.setState({ activePanel: "tools", expandedWidth: 1080, expandedHeight: 760 });
      await settle();
    });
    expect(shell.logicalSize()).toEqual({ width: 1080, height: 630 });
    await act(async () => {
      uiStore.getState().openPanel("login");
      await settle();
    });
    expect(shell.logicalSize()).toEqual({ width: 466, height: 418 });
    await act(async () => {
      uiStore.getState().closePanels();
      await settle();
    });
    expect(shell.logicalSize()).toEqual({ width: 466, height: 76 });
  });

  it.each([
    // open, user's resize → stored size, window afterwards
    ["chat", [1400, 500], [1200, 500], [1200, 500]],
    ["news", [700, 400], [466, 400], [466, 400]],
    ["memo", [500, 2000], [500, 630], [500, 630]],
    ["memo", [300, 100], [466, 248], [466, 248]],
  ] as const)("with %s open a resize to %j is stored as %j", async (panel, [w, h], expectStored, expectWindow) => {
    uiStore.setState({ activePanel: panel, expandedWidth: 600, expandedHeight: 500 });
    await mount();
    await userResize(w, h);
    expect(stored()).toEqual(expectStored);
    expect(shell.logicalSize()).toEqual({ width: expectWindow[0], height: expectWindow[1] });
  });

  it("stores the picker's resizes too, as the memo panel it stands on", async () => {
    uiStore.setState({ isOccupationPickerOpen: true, expandedWidth: 600, expandedHeight: 500 });
    await mount();
    await userResize(800, 450);
    expect(stored()).toEqual([800, 450]);
  });

  it.each([
    // what is open, user's resize → size the window is set back to (null: left alone)
    ["the bar alone", {}, [467, 76], null],
    ["the bar alone", {}, [466, 77], null],
    ["the bar alone", {}, [466, 90], [466, 76]],
    ["the bar alone", {}, [500, 76], [466, 76]],
    ["the sign-in panel", { isLoginPanelOpen: true }, [500, 500], [466, 418]],
    ["the account menu", { isAccountMenuOpen: true }, [466, 300], [466, 618]],
  ] as [string, object, [number, number], [number, number] | null][])(
    "with %s open a resize to %j sets the window back to %j",
    async (_name, open, [w, h], back) => {
      uiStore.setState(open);
      await mount();
      await userResize(w, h);
      expect(shell.sent("window|set_size")).toEqual(back ? [{ width: back[0], height: back[1] }] : []);
    },
  );

  it("ignores resizes while the page's own resize is under way", async () => {
    await mount();
    shell.win.size = { width: 466, height: 90 };
    vi.advanceTimersByTime(1000);
    await act(async () => {
      uiStore.setState({ activePanel: "chat" });
      await settle();
    });
    const width = uiStore.getState().expandedWidth;
    shell.clear();
    await act(async () => {
      shell.raise("vantu://resize", { width: 1000, height: 400 });
      await settle();
    });
    expect(uiStore.getState().expandedWidth).toBe(width);
    expect(shell.sent("window|set_size")).toEqual([]);
  });

  it("stores the end of a drag that stops while the guard of its last stored step is up, once the guard lapses", async () => {
    uiStore.setState({ activePanel: "chat", expandedWidth: 600, expandedHeight: 500 });
    await mount();
    await userResize(700, 500);
    expect(stored()).toEqual([700, 500]);
    shell.win.size = { width: 820, height: 560 };
    await act(async () => {
      shell.raise("vantu://resize", { width: 820, height: 560 });
      await settle();
    });
    expect(stored()).toEqual([700, 500]);
    await act(async () => {
      vi.advanceTimersByTime(1000);
      await settle();
    });
    expect(stored()).toEqual([820, 560]);
    expect(shell.logicalSize()).toEqual({ width: 820, height: 560 });
  });

  it("never reads the page's own resize back as the user's, also after the guard", async () => {
    await mount();
    vi.advanceTimersByTime(1000);
    await act(async () => {
      uiStore.setState({ activePanel: "tools", expandedWidth: 1080, expandedHeight: 760 });
      await settle();
    });
    shell.clear();
    await act(async () => {
      shell.raise("vantu://resize", { width: 466, height: 76 });
      shell.raise("vantu://resize", { width: 1080, height: 630 });
      await settle();
      vi.advanceTimersByTime(1000);
      await settle();
    });
    expect(stored()).toEqual([1080, 760]);
    expect(shell.sent("window|set_size")).toEqual([]);
  });

  it("does not take the size it started from for the user's while its own resize waits on a slow shell", async () => {
    await mount();
    vi.advanceTimersByTime(1000);
    const release = shell.hold("window|set_position");
    await act(async () => {
      uiStore.setState({ activePanel: "tools", expandedWidth: 1080, expandedHeight: 630 });
      await settle();
    });
    // The window manager reports the bar's size late, then the panel's.
    vi.advanceTimersByTime(2000);
    await act(async () => {
      shell.raise("vantu://resize", { width: 466, height: 76 });
      await settle();
      vi.advanceTimersByTime(100);
      shell.raise("vantu://resize", { width: 1080, height: 630 });
      await settle();
    });
    release();
    await act(async () => {
      await settle();
      vi.advanceTimersByTime(1000);
      await settle();
    });
    expect(stored()).toEqual([1080, 630]);
    expect(shell.logicalSize()).toEqual({ width: 1080, height: 630 });
  });

  it("stops listening on unmount, also when the subscription completes only afterwards", async () => {
    const release = shell.hold("event|listen");
    const view = render(<Probe />);
    view.unmount();
    release();
    await act(settle);
    expect(shell.names("event|")).toEqual(["event|listen", "event|unlisten"]);
    await userResize(466, 300);
    expect(shell.sent("window|set_size")).toEqual([]);
  });
});
