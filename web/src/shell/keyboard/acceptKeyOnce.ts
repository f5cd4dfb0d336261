const REPEAT_WINDOW_MS = 50;

let lastKey: string | null = null;
let lastAcceptedAt = 0;

/**
 * True when a key is accepted; false for the same key again within 50 ms of its last acceptance
 * (the global handler and a panel may both see one press).
 */
export function acceptKeyOnce(key: string, now: number = Date.now()): boolean {
  if (key === lastKey && now - lastAcceptedAt < REPEAT_WINDOW_MS) return false;
  lastKey = key;
  lastAcceptedAt = now;
  return true;
}
