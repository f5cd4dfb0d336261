// The page's own window ("main"): sizes, position, bounds, monitors, focus and drags.
// Setters take logical points; getters answer physical pixels (divide by scaleFactor()).
import { invokeNative } from "@/shell/bridge";
import { listen, shellEvents, type UnlistenFn } from "./events";

export type PhysicalSize = { width: number; height: number };
export type PhysicalPosition = { x: number; y: number };
export type LogicalSize = { width: number; height: number };
export type LogicalPosition = { x: number; y: number };

export type Monitor = {
  /** The output's name, when the system names it. */
  name: string | null;
  position: PhysicalPosition;
  size: PhysicalSize;
  /** The part of the monitor not taken by panels and docks. */
  workArea: { position: PhysicalPosition; size: PhysicalSize };
  scaleFactor: number;
};

/** The edge or corner a resize drag starts from. */
export type ResizeDirection =
  | "East"
  | "North"
  | "NorthEast"
  | "NorthWest"
  | "South"
  | "SouthEast"
  | "SouthWest"
  | "West";

const call = <T>(operation: string, args?: Record<string, unknown>) =>
  invokeNative<T>(`window|${operation}`, args);

export const appWindow = {
  label: "main",

  scaleFactor: () => call<number>("scale_factor"),
  innerPosition: () => call<PhysicalPosition>("inner_position"),
  outerPosition: () => call<PhysicalPosition>("outer_position"),
  innerSize: () => call<PhysicalSize>("inner_size"),
  outerSize: () => call<PhysicalSize>("outer_size"),
  /** The monitor the window is on; null when none can be told. */
  currentMonitor: () => call<Monitor | null>("current_monitor"),
  primaryMonitor: () => call<Monitor | null>("primary_monitor"),
  availableMonitors: () => call<Monitor[]>("available_monitors"),

  isVisible: () => call<boolean>("is_visible"),
  isFocused: () => call<boolean>("is_focused"),
  isResizable: () => call<boolean>("is_resizable"),
  isMinimized: () => call<boolean>("is_minimized"),
  isMaximized: () => call<boolean>("is_maximized"),

  show: () => call<void>("show"),
  hide: () => call<void>("hide"),
  unminimize: () => call<void>("unminimize"),
  setFocus: () => call<void>("set_focus"),

  setSize: (size: LogicalSize) => call<void>("set_size", { width: size.width, height: size.height }),
  setPosition: (position: LogicalPosition) => call<void>("set_position", { x: position.x, y: position.y }),
  /** null removes the bound. */
  setMinSize: (size: LogicalSize | null) => call<void>("set_min_size", size ? { ...size } : {}),
  /** null removes the bound. */
  setMaxSize: (size: LogicalSize | null) => call<void>("set_max_size", size ? { ...size } : {}),
  setResizable: (resizable: boolean) => call<void>("set_resizable", { resizable }),

  /** Moves the window with the pointer; ask while the primary button is down. */
  startDragging: () => call<void>("start_dragging"),
  /** Resizes the window from an edge or corner with the pointer; ask while the button is down. */
  startResizeDragging: (direction: ResizeDirection) => call<void>("start_resize_dragging", { direction }),

  /** Calls back with true when the window gains the keyboard focus, false when it loses it. */
  async onFocusChanged(handler: (focused: boolean) => void): Promise<UnlistenFn> {
    const stopFocus = await listen<null>(shellEvents.focus, () => handler(true));
    try {
      const stopBlur = await listen<null>(shellEvents.blur, () => handler(false));
      return () => {
        stopFocus();
        stopBlur();
      };
    } catch (error) {
      stopFocus();
      throw error;
    }
  },
  /** Calls back with the new inner size in physical pixels. */
  onResized: (handler: (size: PhysicalSize) => void) => listen<PhysicalSize>(shellEvents.resize, handler),
  /** Calls back with the new outer position in physical pixels. */
  onMoved: (handler: (position: PhysicalPosition) => void) => listen<PhysicalPosition>(shellEvents.move, handler),
};
