import type { ActivePanel, PanelName } from "@/shell/uiStore";

/** The order Tab walks the panels in, closing on itself. */
export const panelRing: readonly PanelName[] = ["chat", "category", "news", "tools", "memo"];

const ringSize = panelRing.length;

export function nextInRing(from: PanelName, step: 1 | -1): PanelName {
  const index = panelRing.indexOf(from);
  return panelRing[(index + step + ringSize) % ringSize];
}

/** 1 when `to` is reached going forward at least as soon as backward, else -1; 0 off the ring. */
export function ringDirection(from: ActivePanel, to: ActivePanel): 1 | -1 | 0 {
  const a = panelRing.indexOf(from as PanelName);
  const b = panelRing.indexOf(to as PanelName);
  if (a < 0 || b < 0 || a === b) return 0;
  const forward = (b - a + ringSize) % ringSize;
  const backward = (a - b + ringSize) % ringSize;
  return forward <= backward ? 1 : -1;
}
