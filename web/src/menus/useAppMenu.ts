import { useEffect } from "react";
import { useAuthStore } from "@/auth/authStore";
import { activateAppMenuItem, installAppMenu, isAppMenuInstalled, syncAppMenu, refreshBrowserItems } from "@/menus/appMenu";
import { onMenuItemActivated, onWindowFocused } from "@/menus/shellServices";
import { isDesktopShell } from "@/shell/bridge";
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
    const stopMenu = onMenuItemActivated(activateAppMenuItem);
    const stopFocus = onWindowFocused(() => void refreshBrowserItems());
    if (!isAppMenuInstalled()) void installAppMenu(() => cancelled);
    return () => {
      cancelled = true;
      stopMenu();
      stopFocus();
    };
  }, []);

  useEffect(() => {
    if (wanted()) void syncAppMenu();
  }, [uid, isRevealed]);
}
