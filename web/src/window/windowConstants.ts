import { isDesktopShell } from "@/shell/bridge";

/** Window sizes of the bar and its panels, in logical points. */
export const windowConstants = {
  label: "main",
  baseWidth: 466,
  barHeight: 76,
  loginSize: { width: 466, height: 418 },
  accountSize: { width: 466, height: 618 },
  minPanelHeight: 248,
  maxPanelWidth: 1200,
  maxPanelHeightCap: 1600,
  heightFactor: 0.9,
  fallbackMaxHeight: 548,
  wideWidth: 1080,
  wideHeight: 760,
  /** Whether the page runs inside the desktop shell; false when the check itself throws. */
  isDesktopShell(): boolean {
    try {
      return isDesktopShell();
    } catch {
      return false;
    }
  },
} as const;
