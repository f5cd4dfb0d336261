// A page whose start failed (its code did not load, or could not take the markup over) must not
// leave a bar that looks ready and answers nothing: the failure goes to the log, the page loads
// itself again once, and when that fails too the bar says so.

/** Set in the session while the page loads itself again, so that a second failure stays put. */
const RELOADED_KEY = "vantu.boot.reloaded";

export const START_FAILED_TEXT = "页面没加载出来，请手动退出后再打开";

/** Whether the page may load itself again: once in a row, and only where it can remember that. */
function mayReload(): boolean {
  try {
    if (window.sessionStorage.getItem(RELOADED_KEY) !== null) return false;
    window.sessionStorage.setItem(RELOADED_KEY, "1");
    return true;
  } catch {
    return false;
  }
}

/** The page has started: a later failed start may load it again. */
export function startSucceeded(): void {
  try {
    window.sessionStorage.removeItem(RELOADED_KEY);
  } catch {
    /* nothing was remembered */
  }
}

/** Lays the failure over the top of the window, where the page's toasts go; it stays. */
function showStartFailed(): void {
  const slot = document.createElement("div");
  slot.setAttribute("role", "alert");
  slot.className = "pointer-events-none fixed inset-x-0 top-2 z-50 flex justify-center px-2";
  const toast = document.createElement("div");
  toast.className = "vantu-toast vantu-toast-error";
  toast.textContent = START_FAILED_TEXT;
  slot.append(toast);
  // Outside the page's root: what is left of the page there must not take it away.
  document.body.append(slot);
}

/**
 * After a failed start: logs it, then, once the window has been asked to show (`shown`), loads
 * the page again or, when that was tried already, says that it failed.
 */
export async function startFailed(error: unknown, shown: Promise<void>): Promise<void> {
  const reload = mayReload();
  console.error(reload ? "[page] 页面启动失败，重新加载" : "[page] 页面启动失败", error);
  await shown;
  if (reload) window.location.reload();
  else showStartFailed();
}
