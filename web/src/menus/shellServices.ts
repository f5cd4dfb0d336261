// The desktop shell's menu, image, event and launch-at-login services, as the menus use them.
import { callBuiltin } from "@/shell/builtins";
import { listenNative } from "@/shell/bridge";

export type MenuKind = "Menu" | "Submenu" | "MenuItem" | "Check" | "Icon" | "Predefined";
export type PredefinedItem = "Separator" | "Undo" | "Redo" | "Cut" | "Copy" | "Paste" | "SelectAll" | "About" | "Quit";

export type MenuOptions = {
  id?: string;
  text?: string;
  enabled?: boolean;
  checked?: boolean;
  /** Resource id of an image (icon items). */
  icon?: number;
  /** Resource ids of the items (menus and submenus). */
  items?: number[];
  item?: PredefinedItem;
  about?: { name: string };
};

/** Creates a menu, submenu or item; answers its resource id. */
export async function newMenuItem(kind: MenuKind, options: MenuOptions): Promise<number> {
  const made = await callBuiltin<{ rid: number }>("menu", "new", { kind, options });
  return made.rid;
}

export function appendMenuItems(rid: number, items: number[]): Promise<unknown> {
  return callBuiltin("menu", "append", { rid, items });
}

export function setMenuItemText(rid: number, text: string): Promise<unknown> {
  return callBuiltin("menu", "set_text", { rid, text });
}

export function setMenuItemChecked(rid: number, checked: boolean): Promise<unknown> {
  return callBuiltin("menu", "set_checked", { rid, checked });
}

export function setMenuItemEnabled(rid: number, enabled: boolean): Promise<unknown> {
  return callBuiltin("menu", "set_enabled", { rid, enabled });
}

export function setAsApplicationMenu(rid: number): Promise<unknown> {
  return callBuiltin("menu", "set_as_app_menu", { rid });
}

/** An image from raw RGBA pixels; answers its resource id. */
export function newImage(rgba: number[], width: number, height: number): Promise<number> {
  return callBuiltin<number>("image", "new", { rgba, width, height });
}

/** The shell's event for an activated menu item: {id}. */
export const MENU_EVENT = "vantu://menu";
export const FOCUS_EVENT = "vantu://focus";

export function onMenuItemActivated(handler: (id: string) => void): () => void {
  return listenNative(MENU_EVENT, (payload) => {
    const id = (payload as { id?: unknown } | null)?.id;
    if (typeof id === "string") handler(id);
  });
}

/** Listens to the window gaining focus; the shell sends it only while someone listens. */
export function onWindowFocused(handler: () => void): () => void {
  const stop = listenNative(FOCUS_EVENT, () => handler());
  const subscription = callBuiltin<number>("event", "listen", { event: FOCUS_EVENT });
  return () => {
    stop();
    subscription.then((eventId) => callBuiltin("event", "unlisten", { event: FOCUS_EVENT, eventId })).catch(() => {});
  };
}

export async function isLaunchAtLoginEnabled(): Promise<boolean> {
  return (await callBuiltin<unknown>("autostart", "is_enabled")) === true;
}

export function setLaunchAtLogin(enabled: boolean): Promise<unknown> {
  return callBuiltin("autostart", enabled ? "enable" : "disable");
}
