// The desktop shell's built-in services, as the page calls them. Each call is checked by the
// shell against the page's permissions; outside the desktop shell every call rejects.
export * as app from "./app";
export * as autostart from "./autostart";
export * as clipboard from "./clipboard";
export * as events from "./events";
export * as globalShortcut from "./globalShortcut";
export * as menu from "./menu";
export * as opener from "./opener";
export * as process from "./process";
export * as updater from "./updater";
export { appWindow } from "./window";
export type { LogicalPosition, LogicalSize, Monitor, PhysicalPosition, PhysicalSize, ResizeDirection } from "./window";
