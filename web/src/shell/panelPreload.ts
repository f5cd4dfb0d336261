// Every panel's code, loaded ahead of the first click: once the bar is on screen and the page has
// nothing else to do, one chunk per idle moment, in the bar's order, so no opening waits for its
// code. A piece that a panel shows only later (the notebook's time tab, with its lunar calendar)
// loads the same way once that panel is open, not at start: the idle bar keeps its memory.
import { PANELS } from "@/shell/panelTable";
import { preloadWhenIdle } from "@/shell/preloadWhenIdle";

/** The code of the panels that load ahead, in the bar's order. */
export const PANEL_CODE = Object.values(PANELS).filter((panel) => panel.ahead).map((panel) => panel.code);

/** Every panel's code, ahead of the first click; says so on the console once it is all there. */
export function preloadPanels(): () => void {
  return preloadWhenIdle(PANEL_CODE, () => console.info("[panel] 面板代码已预载", PANEL_CODE.length));
}
