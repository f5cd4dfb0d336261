import { useEffect } from "react";
import { appKeyHandler } from "@/shell/keyboard/appKeyHandler";
import { focusActiveFieldOnKeyReady } from "@/window/focusHelpers";

/**
 * The page's side of window focus: the panel's field takes the focus when the native side says
 * the window can take keys, and every key-down passes the global key handler first.
 */
export function useForegroundAndShortcut(): void {
  useEffect(() => focusActiveFieldOnKeyReady(), []);

  useEffect(() => {
    window.addEventListener("keydown", appKeyHandler, true);
    return () => window.removeEventListener("keydown", appKeyHandler, true);
  }, []);
}
