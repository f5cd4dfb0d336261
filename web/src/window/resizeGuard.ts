// The page's own resizes make the window raise resize events too; for a while after each one the
// page ignores them, so they are never read back as a resize by the user.

let guardUntil = 0;

/** Ignores the window's resize events for the next `ms` milliseconds; never shortens the guard. */
export function suppressResizeEvents(ms: number): void {
  guardUntil = Math.max(guardUntil, Date.now() + ms);
}

export function isResizeGuardActive(): boolean {
  return Date.now() < guardUntil;
}

/** Milliseconds until the guard lapses; 0 when it is down. */
export function resizeGuardRemaining(): number {
  return Math.max(0, guardUntil - Date.now());
}
