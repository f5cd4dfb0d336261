// Application events of the desktop shell: listening (the shell delivers an event to the page
// only while the page listens for it) and the page's own emits.
import { invokeNative, listenNative } from "@/shell/bridge";

export type UnlistenFn = () => void;

/** Events the shell raises itself. */
export const shellEvents = {
  /** The window gained the keyboard focus; no payload. */
  focus: "vantu://focus",
  /** The window lost the keyboard focus; no payload. */
  blur: "vantu://blur",
  /** The window's new inner size, in physical pixels: {width, height}. */
  resize: "vantu://resize",
  /** The window's new outer position, in physical pixels: {x, y}. */
  move: "vantu://move",
  /** A registered global shortcut was pressed: {shortcut, state}. */
  globalShortcut: "vantu://global-shortcut",
  /** A menu item was chosen: {id}. */
  menu: "vantu://menu",
  /** No notification service took a notification of the page: {title, body, tag} as given. */
  notificationFailed: "vantu://notification-failed",
} as const;

/**
 * Listens for a shell event. Resolves with the function that stops listening once the shell has
 * taken the subscription; rejects (and listens to nothing) when it refuses it.
 */
export async function listen<T>(event: string, handler: (payload: T) => void): Promise<UnlistenFn> {
  // Subscribed locally first, so that nothing raised right after the shell's answer is missed.
  const unsubscribe = listenNative(event, (payload) => handler(payload as T));
  let eventId: number;
  try {
    eventId = await invokeNative<number>("event|listen", { event });
  } catch (error) {
    unsubscribe();
    throw error;
  }
  let stopped = false;
  return () => {
    if (stopped) return;
    stopped = true;
    unsubscribe();
    invokeNative("event|unlisten", { event, eventId }).catch(() => undefined);
  };
}

/** Raises an event for every listener of the page. */
export function emit(event: string, payload?: unknown): Promise<void> {
  return invokeNative<void>("event|emit", { event, payload });
}

/** Raises an event for the listeners of one window ("main"). */
export function emitTo(target: string, event: string, payload?: unknown): Promise<void> {
  return invokeNative<void>("event|emit_to", { target, event, payload });
}
