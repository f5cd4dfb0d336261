import { invokeNative } from "@/shell/bridge";

function nextFrame(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => resolve()));
}

/**
 * Resolves once the page has painted. The window starts hidden, and a hidden page gets no
 * animation frames until it is shown, so a hidden page counts as ready once React committed.
 */
async function painted(): Promise<void> {
  if (document.visibilityState !== "hidden") {
    await nextFrame();
    await nextFrame();
  }
  await new Promise((resolve) => setTimeout(resolve, 0));
}

/** Asks the native side to show the window once the page has painted. */
export async function showWhenPainted(): Promise<void> {
  await painted();
  try {
    await invokeNative("window_ready_show");
  } catch {
    // The native show fallback shows the window after 5 s anyway.
  }
}
