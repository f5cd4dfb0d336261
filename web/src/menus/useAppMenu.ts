import { useEffect } from "react";
import { useAuthStore } from "@/auth/authStore";
import { installAppMenu, isAppMenuInstalled, refreshBrowserItems, syncAppMenu } from "@/menus/appMenu";
import { isDesktopShell } from "@/shell/bridge";
import { events } from "@/shell/native";
import { useUiStore } from "@/shell/uiStore";

const wanted = () => isDesktopShell() && !/Windows/.test(navigator.userAgent);

/**
 * Builds the application menu once per page, inside the desktop shell and not on Windows, and
 * keeps it current: the user's preferences when the user or the window's state changes, the
 * browsers whenever the window gains focus.
 */
export function useAppMenu(): void {
  const uid = useAuthStore((s) => s.user?.uid ?? null);
  const isRevealed = useUiStore((s) => s.isRevealed);

  useEffect(() => {
    if (!wanted()) return;
    let cancelled = false;
    const focus = events.listen(events.shellEvents.focus, () => void refreshBrowserItems()).catch(() => null);
    if (!isAppMenuInstalled()) void installAppMenu(() => cancelled);
    return () => {
      cancelled = true;
      void focus.then((stop) => stop?.());
    };
  }, []);

  useEffect(() => {
    if (wanted()) void syncAppMenu();
  }, [uid, isRevealed]);
}
