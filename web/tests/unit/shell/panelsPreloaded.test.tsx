import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { MotionGlobalConfig } from "framer-motion";
import { timeTabCode } from "@/memo/panel/MemoPanel";
import { AppShell } from "@/shell/AppShell";
import { PANEL_CODE } from "@/shell/panelPreload";
import { uiStore, type ActivePanel } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores, testUser } from "../fakeBridge";

/** Each panel of the bar and what shows it is there (not its frame while its code loads). */
const PANELS: { panel: ActivePanel; content: string }[] = [
  { panel: "memo", content: '[data-component="MDL-001"]' },
  { panel: "category", content: '[data-component="NAV-002"]' },
  { panel: "news", content: '[data-component="PNL-NEWS"]' },
  { panel: "tools", content: '[data-component="PNL-TOOLS"]' },
  { panel: "chat", content: '[data-component="PNL-CHAT"]' },
];
const CODE_LOADING = "[data-panel-code-loading]";

describe("panels whose code was loaded ahead", () => {
  beforeAll(() => void (MotionGlobalConfig.skipAnimations = true));
  afterAll(() => void (MotionGlobalConfig.skipAnimations = false));
  beforeEach(() => {
    installFakeBridge();
    resetStores(testUser);
    vi.stubGlobal("fetch", () => Promise.reject(new TypeError("offline")));
  });
  afterEach(() => {
    removeFakeBridge();
    vi.unstubAllGlobals();
  });

  it("open with their content in the commit of the click, never a loading state; the notebook's time tab, loaded once the notebook is open, too", async () => {
    render(<AppShell />);
    await Promise.all(PANEL_CODE.map((code) => code.load()));
    let loadingSeen = false;
    const observer = new MutationObserver(() => {
      if (document.querySelector(CODE_LOADING)) loadingSeen = true;
    });
    observer.observe(document.body, { subtree: true, childList: true });

    for (const { panel, content } of PANELS) {
      act(() => uiStore.getState().openPanel(panel));
      expect(document.querySelector(content), panel).not.toBeNull();
      act(() => uiStore.getState().closePanels());
      await act(async () => {});
    }
    act(() => uiStore.getState().openPanel("memo"));
    await waitFor(() => expect(timeTabCode.ready()).toBeDefined());
    act(() => fireEvent.click(screen.getByRole("tab", { name: "时间" })));
    expect(document.querySelector('[data-memo-tab="calendar"]')).not.toBeNull();

    await act(async () => {});
    observer.disconnect();
    expect(loadingSeen).toBe(false);
  });
});
