// Code loaded ahead of its first use: once the page is on screen and has nothing else to do, one
// chunk per idle moment, so no opening waits for its code. Nothing the user does stops it; a
// screen opened earlier loads its own code at once (the same load). Knows no panel: the shell's
// preloader and the screens with pieces of their own hand it what to load.

// Without requestIdleCallback (the desktop's web view has none): a pause long enough for the
// start-up's replies to have their turn, that counts as idle when its timer fired on time.
const QUIET_MS = 120;
const LATE_MS = 20;
// An idle moment waited for at most this long: a page kept busy still gets its code.
const IDLE_TIMEOUT_MS = 2000;

type Cancel = () => void;

/** Runs `task` at the script thread's next idle moment. */
function whenIdle(task: () => void): Cancel {
  if (typeof requestIdleCallback === "function") {
    const id = requestIdleCallback(() => task(), { timeout: IDLE_TIMEOUT_MS });
    return () => cancelIdleCallback(id);
  }
  const giveUp = performance.now() + IDLE_TIMEOUT_MS;
  let id: ReturnType<typeof setTimeout>;
  const pause = () => {
    const due = performance.now() + QUIET_MS;
    id = setTimeout(() => {
      const now = performance.now();
      // A late timer means the thread was busy meanwhile: wait for a quieter pause.
      if (now - due > LATE_MS && now < giveUp) pause();
      else task();
    }, QUIET_MS);
  };
  pause();
  return () => clearTimeout(id);
}

/** Runs `task` once the page is on screen and has painted a frame there. */
function whenShown(task: () => void): Cancel {
  let frame = 0;
  const afterFrame = () => {
    frame = requestAnimationFrame(() => task());
  };
  const onVisibility = () => {
    if (document.visibilityState !== "visible") return;
    document.removeEventListener("visibilitychange", onVisibility);
    afterFrame();
  };
  if (document.visibilityState === "visible") afterFrame();
  else document.addEventListener("visibilitychange", onVisibility);
  return () => {
    document.removeEventListener("visibilitychange", onVisibility);
    cancelAnimationFrame(frame);
  };
}

/**
 * Loads `code` one after another, each at an idle moment after the bar is shown, then calls
 * `done`. Answers a stop for the page going away (the shell unmounting), not for anything the
 * user does.
 */
export function preloadWhenIdle(code: readonly { load(): Promise<unknown> }[], done: () => void = () => {}): Cancel {
  let stopped = false;
  let cancel = whenShown(() => step(0));
  function step(index: number): void {
    if (stopped) return;
    if (index >= code.length) {
      done();
      return;
    }
    cancel = whenIdle(() => {
      // A chunk that fails here is loaded again when its panel opens.
      void code[index]
        .load()
        .catch(() => {})
        .then(() => step(index + 1));
    });
  }
  return () => {
    stopped = true;
    cancel();
  };
}
