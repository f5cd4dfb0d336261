import { useEffect } from "react";
import { appKeyHandler } from "@/shell/keyboard/appKeyHandler";
import { registerBarShortcut } from "@/window/barShortcut";
import { focusActiveFieldOnKeyReady } from "@/window/focusHelpers";
import { trackForeground } from "@/window/foregroundTracking";
import { DEFAULT_TOGGLE_BAR_SHORTCUT, useHotkeyStore } from "@/window/hotkeyStore";
import { windowConstants } from "@/window/windowConstants";

/**
 * The page's side of window focus: the global shortcut, the key-window flag and the blur check,
 * the panel's field taking the focus when the native side says the window can take keys, and
 * every key-down passing the global key handler first.
 */
export function useForegroundAndShortcut(): void {
  const hotkeys = useHotkeyStore((s) => s.hotkeys);

  useEffect(() => {
    if (!windowConstants.isDesktopShell()) return;
    return registerBarShortcut(hotkeys.toggleBar || DEFAULT_TOGGLE_BAR_SHORTCUT);
  }, [hotkeys]);

  useEffect(() => {
    if (!windowConstants.isDesktopShell()) return;
    return trackForeground();
  }, []);

  useEffect(() => focusActiveFieldOnKeyReady(), []);

  useEffect(() => {
    window.addEventListener("keydown", appKeyHandler, true);
    return () => window.removeEventListener("keydown", appKeyHandler, true);
  }, []);
}
