// A resize event does not say who made it. The page knows what it asked for itself: the sizes its
// own resize sequences start from and set, whose events can come late and out of order from a
// busy window manager, and the drags it handed to the window manager. A size is the user's only when
// it is none of those, however late its event arrives; a drag's sizes are the user's once, when
// the drag ends.
import type { LogicalSize } from "@/shell/native";

/** How many of the page's own sizes are remembered; the oldest are forgotten first. */
const REMEMBERED = 32;
const ownSizes: LogicalSize[] = [];

const near = (a: LogicalSize, b: LogicalSize) => Math.abs(a.width - b.width) < 2 && Math.abs(a.height - b.height) < 2;

/** Sizes the page's own resize starts from and gives the window. */
export function expectOwnSizes(sizes: LogicalSize[]): void {
  for (const size of sizes) {
    const rounded = { width: Math.round(size.width), height: Math.round(size.height) };
    const known = ownSizes.findIndex((own) => near(own, rounded));
    if (known >= 0) ownSizes.splice(known, 1);
    ownSizes.push(rounded);
  }
  ownSizes.splice(0, Math.max(0, ownSizes.length - REMEMBERED));
}

/** Whether the page's own resizes gave the window this size (within 2 points). */
export function isOwnSize(width: number, height: number): boolean {
  return ownSizes.some((own) => near(own, { width, height }));
}

/** Forgets the page's own sizes: from now on, only what the page asks next is its own. */
export function forgetOwnSizes(): void {
  ownSizes.length = 0;
}

let dragsUnderWay = 0;
const seenInDrag: LogicalSize[] = [];
const dragEndListeners = new Set<() => void>();

/** Whether a drag that the page handed to the window manager is still under way. */
export function isUserDragUnderWay(): boolean {
  return dragsUnderWay > 0;
}

/** A size the window took during the user's drag: passed through, never the user's final word. */
export function noteDragSize(width: number, height: number): void {
  seenInDrag.push({ width, height });
}

/**
 * Follows a drag the page started: `drag` settles once the window manager has let go of the
 * pointer. The sizes the page set before are forgotten (the user's hands rule now); the sizes the
 * drag passed through become passing sizes once it ends, and the drag-end listeners run.
 */
export function trackUserDrag(drag: Promise<unknown>): void {
  forgetOwnSizes();
  dragsUnderWay += 1;
  const ended = () => {
    dragsUnderWay -= 1;
    if (dragsUnderWay > 0) return;
    expectOwnSizes(seenInDrag.splice(0));
    for (const listener of [...dragEndListeners]) listener();
  };
  drag.then(ended, ended);
}

/** Calls back each time the user's drags have all ended; answers the unsubscribe function. */
export function onUserDragEnd(listener: () => void): () => void {
  dragEndListeners.add(listener);
  return () => dragEndListeners.delete(listener);
}
