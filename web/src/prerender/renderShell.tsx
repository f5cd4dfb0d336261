// Build time, in Node: the page's markup as its first render in the page draws it, and the
// stylesheet rules that markup needs beyond the page's own stylesheet.
import { renderToString } from "react-dom/server";
import { spring } from "framer-motion";
import { AppRoot } from "@/shell/AppRoot";
import { BAR_ENTER_CLASS } from "@/shell/bar/barEnter";
import { motionPresets } from "@/shell/motionPresets";

export function renderShell(): string {
  return renderToString(<AppRoot />);
}

/**
 * The bar's fade-in as a style rule, so that it runs from the first frame, before any script:
 * the standard spring written out as a timing curve.
 */
export function barEnterCss(): string {
  const { stiffness, damping } = motionPresets.standardSpring;
  const timing = spring({ keyframes: [0, 1], stiffness, damping }).toString();
  return `.${BAR_ENTER_CLASS}{animation:${BAR_ENTER_CLASS} ${timing} both}@keyframes ${BAR_ENTER_CLASS}{from{opacity:0}}`;
}
