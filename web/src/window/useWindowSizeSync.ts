import { useEffect, useLayoutEffect } from "react";
import { uiStore, useUiStore } from "@/shell/uiStore";
import { windowConstants as W } from "@/window/windowConstants";
import {
  applyWindowMode,
  clamp,
  isResizeGuardActive,
  maxPanelHeight,
  onWindowResized,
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
  if (isResizeGuardActive()) return;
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
    let unsubscribe: (() => void) | null = null;
    void onWindowResized((width, height) => void onUserResize(width, height)).then((stop) => {
      if (mounted) unsubscribe = stop;
      else stop();
    });
    return () => {
      mounted = false;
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
