import userEvent from "@testing-library/user-event";

type JestShim = { jest?: { advanceTimersByTime(ms: number): void } };

/**
 * A user-event session under Vitest's fake clock. Testing Library lets a 0 ms timer pass after
 * each event and advances the fake clock for it only through a `jest` global, so one stands in.
 * Call the answer's `restore` after the test.
 */
export function setupFakeTimerUser() {
  const advance = (ms: number) => vi.advanceTimersByTime(ms);
  (globalThis as JestShim).jest = { advanceTimersByTime: advance };
  // The pointer-events check reads computed styles up the tree on every click: slow in jsdom.
  const user = userEvent.setup({ advanceTimers: advance, pointerEventsCheck: 0 });
  return Object.assign(user, {
    restore() {
      delete (globalThis as JestShim).jest;
    },
  });
}
