import { invokeCommand } from "@/shell/invokeCommand";
import { appWindow } from "@/shell/native";
import { setWindowKey } from "@/window/foregroundFlag";

export const FOREGROUND_EVENT = "vantu-foreground";
/** How long after a blur the page asks whether the bar has really lost the foreground. */
export const BLUR_CHECK_DELAY_MS = 280;

/** Rests the bar when the foreground has gone to another application. */
async function blurCheck(): Promise<void> {
  try {
    if ((await invokeCommand<boolean>("window_is_foreground")) === false) await invokeCommand("window_rest");
  } catch {
    /* the native focus handler decides instead */
  }
}

/**
 * Keeps the key-window flag from the native foreground script and the shell's focus events, and
 * runs the blur check after each blur. Answers the stop function.
 */
export function trackForeground(userAgent: string = navigator.userAgent): () => void {
  let mounted = true;

  const onForeground = (event: Event) => {
    const focused = (event as CustomEvent<{ focused?: unknown } | null>).detail?.focused;
    if (typeof focused === "boolean") setWindowKey(focused);
  };
  window.addEventListener(FOREGROUND_EVENT, onForeground);

  // That system has its own focus handling for the bar.
  const checksBlur = !/windows/i.test(userAgent);
  let pending: ReturnType<typeof setTimeout> | undefined;
  const cancelBlurCheck = () => {
    clearTimeout(pending);
    pending = undefined;
  };

  let unlisten: (() => void) | null = null;
  appWindow
    .onFocusChanged((focused) => {
      setWindowKey(focused);
      if (!checksBlur) return;
      cancelBlurCheck();
      if (!focused) {
        pending = setTimeout(() => {
          pending = undefined;
          void blurCheck();
        }, BLUR_CHECK_DELAY_MS);
      }
    })
    .then(
      (stop) => {
        if (mounted) unlisten = stop;
        else stop();
      },
      () => {},
    );

  invokeCommand<boolean>("window_is_foreground").then(
    (foreground) => {
      if (mounted && typeof foreground === "boolean") setWindowKey(foreground);
    },
    () => {},
  );

  return () => {
    mounted = false;
    cancelBlurCheck();
    unlisten?.();
    window.removeEventListener(FOREGROUND_EVENT, onForeground);
  };
}
