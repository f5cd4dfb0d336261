import { callBuiltin } from "@/shell/builtins";
import { windowConstants as W } from "@/window/windowConstants";

export type WindowMode = "none" | "login" | "account" | "news" | "memo" | "category" | "tools" | "chat";
export type ResizeDirection = "NorthWest" | "NorthEast" | "SouthWest" | "SouthEast" | "South";

type ModeInputs = {
  activePanel: string;
  isOccupationPickerOpen: boolean;
  isLoginPanelOpen: boolean;
  isAccountMenuOpen: boolean;
  expandedWidth: number;
  expandedHeight: number;
};

/** What the window should show for the UI store's state. */
export function windowModeFor(s: ModeInputs): { mode: WindowMode; width: number; height: number } {
  if (s.activePanel !== "none" || s.isOccupationPickerOpen) {
    const mode = (s.activePanel === "none" ? "memo" : s.activePanel) as WindowMode;
    return { mode, width: s.expandedWidth, height: s.expandedHeight };
  }
  if (s.isLoginPanelOpen) return { mode: "login", ...W.loginSize };
  if (s.isAccountMenuOpen) return { mode: "account", ...W.accountSize };
  return { mode: "none", width: W.baseWidth, height: W.barHeight };
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

/** The size a mode is applied at, given the tallest panel the screen allows. */
export function targetWindowSize(mode: WindowMode, width: number, height: number, maxHeight: number) {
  if (mode === "none") return { width: W.baseWidth, height: W.barHeight };
  if (mode === "login") return { ...W.loginSize };
  if (mode === "account") return { ...W.accountSize };
  const w = mode === "news" ? W.baseWidth : clamp(Math.round(width), W.baseWidth, W.maxPanelWidth);
  const requested = Number.isFinite(height) && height > 0 ? height : 48;
  return { width: w, height: Math.max(W.minPanelHeight, Math.min(requested, maxHeight)) };
}

/** The tallest a panel may be; the fallback when the monitor cannot be read. */
export async function maxPanelHeight(): Promise<number> {
  return Math.min(W.maxPanelHeightCap, W.fallbackMaxHeight);
}

/** Resizes the window for a mode; never fails. */
export async function applyWindowMode(mode: WindowMode, width: number, height: number): Promise<void> {
  try {
    const size = targetWindowSize(mode, width, height, await maxPanelHeight());
    await callBuiltin("window", "set_size", size);
  } catch {
    /* outside the desktop shell, or the window is gone */
  }
}

export function startWindowDrag(): void {
  callBuiltin("window", "start_dragging").catch(() => {});
}

export function startWindowResize(direction: ResizeDirection): void {
  callBuiltin("window", "start_resize_dragging", { direction }).catch(() => {});
}
