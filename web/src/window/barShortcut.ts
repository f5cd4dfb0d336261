import { showAuthToast } from "@/auth/authStore";
import { globalShortcut } from "@/shell/native";
import { onToggleBarShortcut } from "@/window/shortcutAction";

const TAKEN = " 已被占用，换一个快捷键后再试";

/** The toast for a shortcut that cannot be had, in the key names of the user's system. */
export function shortcutTakenMessage(userAgent: string = navigator.userAgent): string {
  return (/mac|iphone|ipad/i.test(userAgent) ? "Option+Space" : "Alt+Space") + TAKEN;
}

// Registrations and releases reach the shell one after another, so a release from an earlier
// mount can never land after the registration of a later one.
let queue: Promise<unknown> = Promise.resolve();
function inTurn<T>(step: () => Promise<T>): Promise<T> {
  const run = queue.then(step, step);
  queue = run.catch(() => {});
  return run;
}

/**
 * Registers the bar's global shortcut: each press runs the shortcut action. A failure shows the
 * toast and the bar works on without it. Answers the release.
 */
export function registerBarShortcut(shortcut: string): () => void {
  let current = true;
  void inTurn(async () => {
    if (!current) return;
    try {
      // A reloaded page finds its earlier registration still held by the shell.
      if (await globalShortcut.isRegistered(shortcut)) await globalShortcut.unregister(shortcut);
      await globalShortcut.register(shortcut, (event) => {
        if (event.state === "Pressed") void onToggleBarShortcut();
      });
    } catch {
      if (current) showAuthToast(shortcutTakenMessage());
    }
  });
  return () => {
    current = false;
    inTurn(() => globalShortcut.unregister(shortcut)).catch(() => {});
  };
}
