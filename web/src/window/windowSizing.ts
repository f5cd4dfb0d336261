import { appWindow, type LogicalPosition, type LogicalSize, type ResizeDirection } from "@/shell/native";
import { expectOwnSizes, trackUserDrag } from "@/window/ownResizes";
import { holdResizeGuard, suppressResizeEvents } from "@/window/resizeGuard";
import { windowConstants as W } from "@/window/windowConstants";

export { isResizeGuardActive, resizeGuardRemaining, suppressResizeEvents } from "@/window/resizeGuard";

export type WindowMode = "none" | "login" | "account" | "news" | "memo" | "category" | "tools" | "chat";
export type { ResizeDirection };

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

export const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

const isFixed = (mode: WindowMode) => mode === "login" || mode === "account";
/** Panels the user may resize: every mode but the bar alone, the sign-in panel and the account menu. */
const isResizablePanel = (mode: WindowMode) => mode !== "none" && !isFixed(mode);

/** The size a mode is applied at, given the tallest panel the screen allows. */
export function targetWindowSize(mode: WindowMode, width: number, height: number, maxHeight: number): LogicalSize {
  if (mode === "none") return { width: W.baseWidth, height: W.barHeight };
  if (mode === "login") return { ...W.loginSize };
  if (mode === "account") return { ...W.accountSize };
  const w = mode === "news" ? W.baseWidth : clamp(Math.round(width), W.baseWidth, W.maxPanelWidth);
  const requested = Number.isFinite(height) && height > 0 ? height : 48;
  return { width: w, height: Math.max(W.minPanelHeight, Math.min(requested, maxHeight)) };
}

/** The window's bounds in a mode: fixed for the bar, sign-in and account; a range for panels. */
export function modeConstraints(mode: WindowMode, maxHeight: number) {
  if (!isResizablePanel(mode)) {
    const size = targetWindowSize(mode, W.baseWidth, W.barHeight, maxHeight);
    return { resizable: false, min: size, max: size };
  }
  const maxWidth = mode === "news" ? W.baseWidth : W.maxPanelWidth;
  return {
    resizable: true,
    min: { width: W.baseWidth, height: W.minPanelHeight },
    max: { width: maxWidth, height: maxHeight },
  };
}

type Bounds = { min: LogicalSize; max: LogicalSize | null };

/** The bounds the page last gave the window; none before its first resize. */
let lastBounds: Bounds | null = null;

/** Sets the resizable flag, the minimum size and the maximum size of a mode, in this order. */
export async function setModeConstraints(mode: WindowMode, maxHeight: number): Promise<void> {
  const { resizable, min, max } = modeConstraints(mode, maxHeight);
  await appWindow.setResizable(resizable);
  await appWindow.setMinSize(min);
  lastBounds = { min, max: lastBounds?.max ?? null };
  await appWindow.setMaxSize(max);
  lastBounds = { min, max };
}

/** While the window is freed for a new size: no maximum, no minimum height. */
const freeBounds: Bounds = { min: { width: W.baseWidth, height: 1 }, max: null };

function bounded(size: LogicalSize, { min, max }: Bounds): LogicalSize {
  return {
    width: Math.min(max?.width ?? Infinity, Math.max(min.width, size.width)),
    height: Math.min(max?.height ?? Infinity, Math.max(min.height, size.height)),
  };
}

/**
 * Every size the window may take while a resize sequence runs: the size it starts at and the
 * target, each held to any of the bounds the window has on the way (the old mode's, freed, the
 * new minimum without and with the new maximum). The window manager may answer with any of them,
 * and late.
 */
function passingSizes(start: LogicalSize, target: LogicalSize, next: Bounds): LogicalSize[] {
  const old = lastBounds ? [lastBounds, { min: freeBounds.min, max: lastBounds.max }] : [];
  const bounds = [...old, freeBounds, { min: next.min, max: null }, next];
  return [start, target].flatMap((size) => [size, ...bounds.map((b) => bounded(size, b))]);
}

const fallbackMaxHeight = Math.min(W.maxPanelHeightCap, W.fallbackMaxHeight);

/** The tallest a panel may be: most of the work area of the window's monitor. */
export async function maxPanelHeight(): Promise<number> {
  try {
    const monitor = await appWindow.currentMonitor();
    if (!monitor) return fallbackMaxHeight;
    const logicalHeight = monitor.workArea.size.height / monitor.scaleFactor;
    const height = Math.floor(logicalHeight * W.heightFactor);
    if (!Number.isFinite(height)) return fallbackMaxHeight;
    return clamp(height, W.minPanelHeight, W.maxPanelHeightCap);
  } catch {
    return fallbackMaxHeight;
  }
}

function finite(n: unknown): number {
  if (typeof n !== "number" || !Number.isFinite(n)) throw new Error("not a number");
  return n;
}

async function readScaleFactor(): Promise<number> {
  const scale = finite(await appWindow.scaleFactor());
  if (scale <= 0) throw new Error("no scale factor");
  return scale;
}

const toLogicalPosition = (p: { x: number; y: number }, scale: number): LogicalPosition => ({
  x: finite(p.x) / scale,
  y: finite(p.y) / scale,
});
const toLogicalSize = (s: { width: number; height: number }, scale: number): LogicalSize => ({
  width: finite(s.width) / scale,
  height: finite(s.height) / scale,
});

let generation = 0;
let lastTarget: LogicalSize | null = null;

/** The page's timeline mark of the size the window was last aimed at (its detail). */
export const WINDOW_AIM_MARK = "vantu-window-aim";

// On the page's timeline, one mark at a time: what the window was asked to become, and when.
function markWindowAim(target: LogicalSize): void {
  performance.clearMarks(WINDOW_AIM_MARK);
  performance.mark(WINDOW_AIM_MARK, { detail: { ...target } });
}

/** The size the newest `applyWindowMode` call aims the window at. */
export function lastAppliedSize(): LogicalSize | null {
  return lastTarget;
}

/**
 * Resizes the window for a mode; never fails. Calls overlap while they wait on the shell: each
 * takes a generation number and stops once a newer call has started, so the newest one wins.
 * Answers the size it aimed the window at (the object `lastAppliedSize` answers while it is the
 * newest), or null when it stopped before.
 */
export async function applyWindowMode(mode: WindowMode, width: number, height: number): Promise<LogicalSize | null> {
  const mine = ++generation;
  const superseded = () => mine !== generation;
  let target: LogicalSize | null = null;
  suppressResizeEvents(420);
  const release = holdResizeGuard();
  try {
    const maxHeight = isResizablePanel(mode) ? await maxPanelHeight() : W.fallbackMaxHeight;
    if (superseded()) return null;
    target = targetWindowSize(mode, width, height, maxHeight);
    lastTarget = target;
    markWindowAim(target);

    const scale = await readScaleFactor();
    if (superseded()) return target;
    const position = toLogicalPosition(await appWindow.outerPosition(), scale);
    const size = toLogicalSize(await appWindow.outerSize(), scale);
    expectOwnSizes(passingSizes(size, target, modeConstraints(mode, maxHeight)));

    if (Math.abs(size.width - target.width) < 2 && Math.abs(size.height - target.height) < 2) {
      await setModeConstraints(mode, maxHeight);
      if (superseded()) return target;
      suppressResizeEvents(200);
      return target;
    }

    // Free the window first, so the new size is not held to the old mode's bounds.
    await appWindow.setResizable(true);
    await appWindow.setMinSize(freeBounds.min);
    lastBounds = { min: freeBounds.min, max: lastBounds?.max ?? null };
    await appWindow.setMaxSize(null);
    lastBounds = freeBounds;
    if (superseded()) return target;
    await appWindow.setSize(target);
    if (superseded()) return target;
    // The top left corner stays where it was.
    await appWindow.setPosition(position);
    if (superseded()) return target;
    await setModeConstraints(mode, maxHeight);
    if (superseded()) return target;
    suppressResizeEvents(280);
  } catch {
    /* outside the desktop shell, or the window is gone: the window stays as it is */
  } finally {
    release();
  }
  return target;
}

/**
 * Calls back with each new size of the window, in whole logical points. Answers the unsubscribe
 * function; one that does nothing when the shell refuses the subscription.
 */
export async function onWindowResized(callback: (width: number, height: number) => void): Promise<() => void> {
  try {
    return await appWindow.onResized((physical) => {
      readScaleFactor()
        .then((scale) => {
          const size = toLogicalSize(physical, scale);
          callback(Math.round(size.width), Math.round(size.height));
        })
        .catch(() => {});
    });
  } catch {
    return () => {};
  }
}

/** Moves the window with the pointer; the bar's drag handle asks while the button is down. */
export function startWindowDrag(): void {
  appWindow.startDragging().catch(() => {});
}

/**
 * Resizes the window from an edge or corner with the pointer; ask while the button is down. The
 * shell answers once the window manager has let go of the pointer, which ends the user's drag;
 * so does the answered promise. Failures are ignored.
 */
export function startWindowResize(direction: ResizeDirection): Promise<void> {
  const drag = appWindow.startResizeDragging(direction);
  trackUserDrag(drag);
  return drag.catch(() => {});
}

/** The window's size now, in whole logical points; null outside the desktop shell. */
export async function currentWindowSize(): Promise<LogicalSize | null> {
  try {
    const size = toLogicalSize(await appWindow.outerSize(), await readScaleFactor());
    return { width: Math.round(size.width), height: Math.round(size.height) };
  } catch {
    return null;
  }
}
