import { act, fireEvent, render } from "@testing-library/react";
import { Bar } from "@/shell/bar/Bar";
import { preloadPanels } from "@/shell/panelPreload";
import { PANELS, type Panel } from "@/shell/panelTable";
import { uiStore, type PanelName } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores, testUser } from "../fakeBridge";

/** The panel each of the bar's buttons opens, in the order the buttons stand in the bar. */
function barPanels(): PanelName[] {
  const { container, unmount } = render(<Bar />);
  const opened: PanelName[] = [];
  for (const button of container.querySelectorAll("button")) {
    act(() => uiStore.setState({ activePanel: "none", isAccountMenuOpen: false }));
    act(() => void fireEvent.click(button));
    const { activePanel } = uiStore.getState();
    if (activePanel !== "none") opened.push(activePanel);
  }
  unmount();
  return opened;
}

describe("the table of panels", () => {
  beforeEach(() => {
    installFakeBridge();
    resetStores(testUser);
  });
  afterEach(() => {
    removeFakeBridge();
    vi.restoreAllMocks();
    vi.unstubAllGlobals();
  });

  it("has an entry for the panel of every button of the bar, and no panel without a button", () => {
    expect(barPanels().sort()).toEqual(Object.keys(PANELS).sort());
  });

  it("is read by the preloader in the bar's order, every panel marked to load ahead", async () => {
    const bar = barPanels();
    const loaded: PanelName[] = [];
    for (const [name, panel] of Object.entries(PANELS) as [PanelName, Panel][]) {
      vi.spyOn(panel.code, "load").mockImplementation(async () => {
        loaded.push(name);
        return () => null;
      });
    }
    // The page on screen and idle at every turn.
    const soon = (task: () => void) => (queueMicrotask(task), 1);
    vi.stubGlobal("requestAnimationFrame", (frame: FrameRequestCallback) => soon(() => frame(0)));
    vi.stubGlobal("requestIdleCallback", (idle: IdleRequestCallback) => soon(() => idle({ didTimeout: false, timeRemaining: () => 10 })));
    const said = vi.spyOn(console, "info").mockImplementation(() => {});

    preloadPanels();

    await vi.waitFor(() => expect(said).toHaveBeenCalledWith("[panel] 面板代码已预载", bar.length));
    expect(loaded).toEqual(bar);
  });
});
