import { useLayoutEffect } from "react";
import { useUiStore } from "@/shell/uiStore";
import { applyWindowMode, windowModeFor } from "@/window/windowSizing";

/** Keeps the window's size in step with what the page shows. */
export function useWindowSizeSync(): void {
  const activePanel = useUiStore((s) => s.activePanel);
  const isOccupationPickerOpen = useUiStore((s) => s.isOccupationPickerOpen);
  const isLoginPanelOpen = useUiStore((s) => s.isLoginPanelOpen);
  const isAccountMenuOpen = useUiStore((s) => s.isAccountMenuOpen);
  const expandedWidth = useUiStore((s) => s.expandedWidth);
  const expandedHeight = useUiStore((s) => s.expandedHeight);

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
