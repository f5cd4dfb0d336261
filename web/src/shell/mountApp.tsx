import { flushSync } from "react-dom";
import { createRoot, hydrateRoot } from "react-dom/client";
import { AppRoot } from "@/shell/AppRoot";
import type { EarlyInput } from "@/shell/boot/earlyInput";

/**
 * Starts the page in `container`. Markup drawn at build time is taken over as it stands (no
 * second paint); the input held meanwhile is handed over after the first commit, each step
 * finished before the next.
 */
export function mountApp(container: HTMLElement, earlyInput?: EarlyInput): void {
  let takenOver = false;
  // Outside React's own work, so each replayed step can be finished at once.
  const onTakenOver = () =>
    queueMicrotask(() => {
      if (takenOver) return;
      takenOver = true;
      earlyInput?.release(flushSync);
      // For the start-up trace and the tests: from here on the page answers input itself.
      performance.mark("vantu-interactive");
    });
  const app = <AppRoot onTakenOver={onTakenOver} />;
  if (container.firstElementChild) {
    // At once, in one task: the page answers nothing until it is done, so slicing the work only
    // adds the waits between the slices (and the effects' own task) to the time to answer.
    flushSync(() =>
      hydrateRoot(container, app, {
        // A mismatch makes React draw the page anew: a second paint, and a fault to mend.
        onRecoverableError: (error) => console.error("[page] 预渲染接管失败", error),
      }),
    );
  } else {
    createRoot(container).render(app);
  }
}
