import { useEffect, useLayoutEffect } from "react";
import { uiStore, useUiStore } from "@/shell/uiStore";
import { windowConstants as W } from "@/window/windowConstants";
import type { LogicalSize } from "@/shell/native";
import { forgetOwnSizes, isOwnSize, isUserDragUnderWay, noteDragSize, onUserDragEnd } from "@/window/ownResizes";
import {
  applyWindowMode,
  clamp,
  currentWindowSize,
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

const near = (a: LogicalSize, b: LogicalSize) => Math.abs(a.width - b.width) < 2 && Math.abs(a.height - b.height) < 2;

/**
 * The handler of the window's resize events. A size the page's own resizes started from or gave
 * the window is never the user's. During a drag the page started, the sizes are left to the
 * drag's end, which stores the size the window has then, once. Other sizes that arrive while the
 * page's own resize is under way are looked at again once its guard has lapsed: by then the
 * window's own size tells whether the user moved it somewhere the page did not ask for.
 */
function userResizeHandler(isMounted: () => boolean) {
  let heldBack = false;
  let trailing: ReturnType<typeof setTimeout> | undefined;
  // The user's word ends what the page asked before: none of it can still be on the way.
  const takeUsersSize = (width: number, height: number) => {
    forgetOwnSizes();
    return onUserResize(width, height);
  };
  const takeWindowSize = async () => {
    const size = await currentWindowSize();
    if (!isMounted() || !size) return;
    if (!isOwnSize(size.width, size.height)) return takeUsersSize(size.width, size.height);
  };
  const afterGuard = () => {
    clearTimeout(trailing);
    trailing = setTimeout(() => {
      // While the page's own resize is still waiting on the shell, look again a little later.
      if (isResizeGuardActive()) return afterGuard();
      if (!heldBack || isUserDragUnderWay()) return;
      heldBack = false;
      void takeWindowSize();
    }, resizeGuardRemaining() || 50);
  };
  const cancelHeldBack = () => {
    heldBack = false;
    clearTimeout(trailing);
  };
  return {
    onResized(width: number, height: number) {
      if (isUserDragUnderWay()) {
        noteDragSize(width, height);
        return;
      }
      if (isOwnSize(width, height)) {
        // On the way to the size aimed at: looked at once the page's resize has settled.
        const aim = lastAppliedSize();
        if (aim && !near({ width, height }, aim)) {
          heldBack = true;
          afterGuard();
        }
        return;
      }
      if (isResizeGuardActive()) {
        heldBack = true;
        afterGuard();
        return;
      }
      cancelHeldBack();
      void takeUsersSize(width, height);
    },
    /** The user's drag has ended: the window's size now is the user's, also inside a guard. */
    async onDragEnd() {
      cancelHeldBack();
      const size = await currentWindowSize();
      if (isMounted() && size) await onUserResize(size.width, size.height);
    },
    dispose: cancelHeldBack,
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
    const handler = userResizeHandler(() => mounted);
    const stopDragEnd = onUserDragEnd(() => void handler.onDragEnd());
    let unsubscribe: (() => void) | null = null;
    void onWindowResized(handler.onResized).then((stop) => {
      if (mounted) unsubscribe = stop;
      else stop();
    });
    return () => {
      mounted = false;
      handler.dispose();
      stopDragEnd();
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
