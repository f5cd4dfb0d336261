// A screen rendered once ahead of its first opening, out of sight, then thrown away: its
// components' code has run (compiled), and the page's styles have matched its elements and laid
// out its text (selectors, fonts), so its first opening costs about what a later one does.
//
// It renders in a hidden Activity, where React runs no effect of any kind: no request, no bridge
// call, no store subscription, no focus, no timer. Nothing of it is kept: the real opening mounts
// afresh from its initial values, as every opening does. Its markup exists for one task only, off
// screen, invisible, inert and hidden from assistive technology.
import { Activity, type ReactNode } from "react";
import { createRoot } from "react-dom/client";
import { MotionConfig } from "framer-motion";
import { MotionFeatures } from "@/shell/MotionFeatures";

export type WarmSize = { width: number; height: number };

// A render that never arrives (the page torn down meanwhile) lets the next warm-up go after this.
const GIVE_UP_MS = 10_000;

/** Renders `screen` out of sight at `size`, forces its style and layout, then removes it. */
export function warmUp(screen: ReactNode, size: WarmSize): Promise<void> {
  return new Promise((resolve) => {
    const host = document.createElement("div");
    host.setAttribute("aria-hidden", "true");
    host.inert = true;
    host.dataset.panelWarmup = "";
    // Laid out (WebKit styles no display:none subtree), but far off screen and invisible.
    host.style.cssText =
      `position:fixed;left:-100000px;top:0;width:${size.width}px;height:${size.height}px;` +
      "visibility:hidden;contain:strict;pointer-events:none;overflow:hidden";
    document.body.append(host);

    let finished = false;
    const root = createRoot(host, {
      identifierPrefix: "warmup-",
      // Only ever a faulty screen: the warm-up gives up and the opening shows the fault itself.
      onUncaughtError: () => queueMicrotask(finish),
      onCaughtError: () => {},
      onRecoverableError: () => {},
    });
    // The hidden content arrives in a commit of its own, after the one that mounts the root.
    const arrived = new MutationObserver(() => {
      const content = host.firstElementChild;
      if (!(content instanceof HTMLElement)) return;
      // Activity hides its content with display:none; styled and laid out it must be.
      content.style.removeProperty("display");
      void content.getBoundingClientRect();
      finish();
    });
    const giveUp = setTimeout(finish, GIVE_UP_MS);

    function finish(): void {
      if (finished) return;
      finished = true;
      arrived.disconnect();
      clearTimeout(giveUp);
      root.unmount();
      host.remove();
      resolve();
    }

    arrived.observe(host, { childList: true });
    root.render(
      <MotionConfig reducedMotion="user">
        <MotionFeatures>
          <Activity mode="hidden">
            <div className="h-full">{screen}</div>
          </Activity>
        </MotionFeatures>
      </MotionConfig>,
    );
  });
}
