// The page's own resizes make the window raise resize events too; while a resize of the page is
// under way, and for a while after it, the page ignores them, so they are never read back as a
// resize by the user.

let guardUntil = 0;
let running = 0;

/** Ignores the window's resize events for the next `ms` milliseconds; never shortens the guard. */
export function suppressResizeEvents(ms: number): void {
  guardUntil = Math.max(guardUntil, Date.now() + ms);
}

/**
 * Ignores the window's resize events until the returned function is called, however long the
 * shell takes: on a busy machine a resize sequence can outlast any fixed guard.
 */
export function holdResizeGuard(): () => void {
  running += 1;
  let released = false;
  return () => {
    if (released) return;
    released = true;
    running -= 1;
  };
}

export function isResizeGuardActive(): boolean {
  return running > 0 || Date.now() < guardUntil;
}

/** Milliseconds until the timed guard lapses; 0 when it is down. */
export function resizeGuardRemaining(): number {
  return Math.max(0, guardUntil - Date.now());
}
