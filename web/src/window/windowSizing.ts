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

/** Sets the resizable flag, the minimum size and the maximum size of a mode, in this order. */
export async function setModeConstraints(mode: WindowMode, maxHeight: number): Promise<void> {
  const { resizable, min, max } = modeConstraints(mode, maxHeight);
  await appWindow.setResizable(resizable);
  await appWindow.setMinSize(min);
  await appWindow.setMaxSize(max);
}

/** While the window is freed for a new size: no maximum, no minimum height. */
async function freeWindowBounds(): Promise<void> {
  await appWindow.setResizable(true);
  await appWindow.setMinSize({ width: W.baseWidth, height: 1 });
  await appWindow.setMaxSize(null);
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
    // The window takes the size it has and the target, and none between: the page frees its
    // bounds first, each step of the new ones holds both, and the shell keeps them open to both
    // until the target is reached.
    expectOwnSizes([size, target]);
    const resized = Math.abs(size.width - target.width) >= 2 || Math.abs(size.height - target.height) >= 2;

    if (resized) await freeWindowBounds();
    if (superseded()) return target;
    // Also when the window has the size already: a size an earlier call asked for may still be
    // on its way, and this one must come after it.
    await appWindow.setSize(target);
    if (superseded()) return target;
    // The top left corner stays where it was.
    if (resized) await appWindow.setPosition(position);
    if (superseded()) return target;
    await setModeConstraints(mode, maxHeight);
    if (superseded()) return target;
    suppressResizeEvents(resized ? 280 : 200);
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
