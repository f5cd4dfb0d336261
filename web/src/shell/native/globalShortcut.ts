// Key combinations that reach the page from anywhere on the desktop, written as "Alt+Space",
// "CommandOrControl+Shift+K" and the like.
import { invokeNative } from "@/shell/bridge";
import { listen, shellEvents, type UnlistenFn } from "./events";

export type ShortcutEvent = { shortcut: string; state: "Pressed" | "Released" };
export type ShortcutHandler = (event: ShortcutEvent) => void;

const handlers = new Map<string, ShortcutHandler>();
let presses: Promise<UnlistenFn> | null = null;

// One subscription serves every shortcut; the shell names the shortcut as it was registered.
function listenForPresses(): Promise<UnlistenFn> {
  presses ??= listen<ShortcutEvent>(shellEvents.globalShortcut, (event) => {
    handlers.get(event.shortcut)?.(event);
  }).catch((error) => {
    presses = null;
    throw error;
  });
  return presses;
}

/**
 * Registers a shortcut. Rejects when the text is not a shortcut, when it is registered already,
 * or when another program holds the key combination.
 */
export async function register(shortcut: string, handler: ShortcutHandler): Promise<void> {
  await listenForPresses();
  handlers.set(shortcut, handler);
  try {
    await invokeNative<void>("global_shortcut|register", { shortcut });
  } catch (error) {
    if (handlers.get(shortcut) === handler) handlers.delete(shortcut);
    throw error;
  }
}

export async function unregister(shortcut: string): Promise<void> {
  await invokeNative<void>("global_shortcut|unregister", { shortcut });
  handlers.delete(shortcut);
}

export const isRegistered = (shortcut: string) =>
  invokeNative<boolean>("global_shortcut|is_registered", { shortcut });
