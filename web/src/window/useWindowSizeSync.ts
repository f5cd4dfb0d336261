import { useEffect, useLayoutEffect } from "react";
import { uiStore, useUiStore } from "@/shell/uiStore";
import { windowConstants as W } from "@/window/windowConstants";
import {
  applyWindowMode,
  clamp,
  isResizeGuardActive,
  lastAppliedSize,
  maxPanelHeight,
  onWindowResized,
  resizeGuardRemaining,
  windowModeFor,
} from "@/window/windowSizing";

/** A stored panel size that no longer fits this screen is brought within its bounds. */
async function clampStoredPanelSize(isMounted: () => boolean): Promise<void> {
  const maxHeight = await maxPanelHeight();
  if (!isMounted()) return;
  const { expandedWidth, expandedHeight, setExpandedSize } = uiStore.getState();
  const width = clamp(expandedWidth, W.baseWidth, W.maxPanelWidth);
  const height = clamp(expandedHeight, W.minPanelHeight, maxHeight);
  if (width !== expandedWidth || height !== expandedHeight) setExpandedSize(width, height);
}

/**
 * A resize the page did not make itself: a panel keeps the user's size (within its bounds) in the
 * UI store; the fixed sizes are put back.
 */
async function onUserResize(width: number, height: number): Promise<void> {
  const s = uiStore.getState();
  if (s.activePanel !== "none" || s.isOccupationPickerOpen) {
    const w = s.activePanel === "news" ? W.baseWidth : clamp(width, W.baseWidth, W.maxPanelWidth);
    const h = Math.max(W.minPanelHeight, height);
    s.setExpandedSize(w, h);
    const maxHeight = await maxPanelHeight();
    if (h > maxHeight) uiStore.getState().setExpandedSize(w, maxHeight);
  } else if (s.isLoginPanelOpen) {
    await applyWindowMode("login", W.loginSize.width, W.loginSize.height);
  } else if (s.isAccountMenuOpen) {
    await applyWindowMode("account", W.accountSize.width, W.accountSize.height);
  } else if (Math.abs(height - W.barHeight) > 1 || Math.abs(width - W.baseWidth) > 1) {
    await applyWindowMode("none", W.baseWidth, W.barHeight);
  }
}

/** Whether a size is the one the page itself last gave the window (within 2 points). */
function isOwnSize(width: number, height: number): boolean {
  const own = lastAppliedSize();
  return own !== null && Math.abs(width - own.width) < 2 && Math.abs(height - own.height) < 2;
}

/**
 * The handler of the window's resize events. Events while the page's own resize is under way are
 * ignored; the last of them is looked at once the guard has lapsed, so a drag by the user that
 * ends inside the guard (each stored step raises it) still lands in the store.
 */
function userResizeHandler() {
  let lastIgnored: [number, number] | null = null;
  let trailing: ReturnType<typeof setTimeout> | undefined;
  const afterGuard = () => {
    clearTimeout(trailing);
    trailing = setTimeout(() => {
      if (isResizeGuardActive()) return afterGuard();
      const last = lastIgnored;
      lastIgnored = null;
      if (last && !isOwnSize(...last)) void onUserResize(...last);
      // While the page's own resize is still waiting on the shell, look again a little later.
    }, resizeGuardRemaining() || 50);
  };
  return {
    onResized(width: number, height: number) {
      if (isResizeGuardActive()) {
        lastIgnored = [width, height];
        afterGuard();
        return;
      }
      lastIgnored = null;
      clearTimeout(trailing);
      void onUserResize(width, height);
    },
    dispose() {
      clearTimeout(trailing);
    },
  };
}

/** Keeps the window's size in step with what the page shows, and the page with the user's resizes. */
export function useWindowSizeSync(): void {
  const activePanel = useUiStore((s) => s.activePanel);
  const isOccupationPickerOpen = useUiStore((s) => s.isOccupationPickerOpen);
  const isLoginPanelOpen = useUiStore((s) => s.isLoginPanelOpen);
  const isAccountMenuOpen = useUiStore((s) => s.isAccountMenuOpen);
  const expandedWidth = useUiStore((s) => s.expandedWidth);
  const expandedHeight = useUiStore((s) => s.expandedHeight);

  useEffect(() => {
    let mounted = true;
    void clampStoredPanelSize(() => mounted);
    const handler = userResizeHandler();
    let unsubscribe: (() => void) | null = null;
    void onWindowResized(handler.onResized).then((stop) => {
      if (mounted) unsubscribe = stop;
      else stop();
    });
    return () => {
      mounted = false;
      handler.dispose();
      unsubscribe?.();
    };
  }, []);

  // Before paint, so the panel never shows clipped in the old window size.
  useLayoutEffect(() => {
    const { mode, width, height } = windowModeFor({
      activePanel,
      isOccupationPickerOpen,
      isLoginPanelOpen,
      isAccountMenuOpen,
      expandedWidth,
      expandedHeight,
    });
    void applyWindowMode(mode, width, height);
  }, [activePanel, isOccupationPickerOpen, isLoginPanelOpen, isAccountMenuOpen, expandedWidth, expandedHeight]);
}
