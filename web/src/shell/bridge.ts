// The page's side of the command bridge: the one place that talks to the native shell.
//
// Inside the desktop shell the page dispatches a "vantu-call" event carrying `{id, cmd, args}` on
// its root element; a small script that the shell runs in an isolated world of the top frame
// forwards it to the native handler and answers with a "vantu-reply" event carrying the envelope.
// Native events arrive as one DOM event on `window`.
//
// Tests and the browser harness install `window.__vantuTestBridge` instead.

export type Envelope = { ok: true; value: unknown } | { ok: false; error: string };

export type TestBridge = {
  invoke(cmd: string, args: Record<string, unknown>): Promise<unknown>;
};

declare global {
  interface Window {
    __vantuTestBridge?: TestBridge;
  }
}

const NATIVE_EVENT = "vantu-native-event";
const SHELL_ATTRIBUTE = "data-vantu-shell";

/** True when the page runs inside the desktop shell (or a test harness that stands in for it). */
export function isDesktopShell(): boolean {
  if (typeof window === "undefined") return false;
  if (window.__vantuTestBridge) return true;
  return document.documentElement.hasAttribute(SHELL_ATTRIBUTE);
}

let nextCallId = 1;
const pending = new Map<number, { resolve(v: unknown): void; reject(e: unknown): void }>();
let replyListenerInstalled = false;

function installReplyListener(): void {
  if (replyListenerInstalled) return;
  replyListenerInstalled = true;
  document.documentElement.addEventListener("vantu-reply", (event: Event) => {
    const detail = (event as CustomEvent<unknown>).detail;
    if (typeof detail !== "string") return;
    let reply: { id?: unknown; envelope?: unknown };
    try {
      reply = JSON.parse(detail) as { id?: unknown; envelope?: unknown };
    } catch {
      return;
    }
    if (typeof reply.id !== "number") return;
    const waiter = pending.get(reply.id);
    if (!waiter) return;
    pending.delete(reply.id);
    settle(toEnvelope(reply.envelope), waiter.resolve, waiter.reject);
  });
}

function toEnvelope(raw: unknown): Envelope {
  if (raw && typeof raw === "object" && "ok" in raw) return raw as Envelope;
  return { ok: false, error: "malformed reply from the native shell" };
}

function settle(envelope: Envelope, resolve: (v: unknown) => void, reject: (e: unknown) => void) {
  if (envelope.ok) resolve(envelope.value);
  // The command's error string itself, never an Error object.
  else reject(envelope.error);
}

/** Drops members whose value is undefined, as JSON would. */
function definedArgs(args: Record<string, unknown> | undefined): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  if (!args) return out;
  for (const [key, value] of Object.entries(args)) if (value !== undefined) out[key] = value;
  return out;
}

/**
 * Invokes a native command. Resolves with its JSON answer; rejects with its error string.
 */
export function invokeNative<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T> {
  const payload = definedArgs(args);
  const test = window.__vantuTestBridge;
  if (test) return test.invoke(cmd, payload) as Promise<T>;
  if (!isDesktopShell()) return Promise.reject("not running inside the desktop shell");
  installReplyListener();
  const id = nextCallId++;
  return new Promise<T>((resolve, reject) => {
    pending.set(id, { resolve: resolve as (v: unknown) => void, reject });
    let detail: string;
    try {
      detail = JSON.stringify({ id, cmd, args: payload });
    } catch (error) {
      pending.delete(id);
      reject(`invalid args for command ${cmd}: ${String(error)}`);
      return;
    }
    document.documentElement.dispatchEvent(new CustomEvent("vantu-call", { detail }));
  });
}

export type NativeEventHandler = (payload: unknown) => void;

/** Subscribes to a native application event; answers the unsubscribe function. */
export function listenNative(name: string, handler: NativeEventHandler): () => void {
  const listener = (event: Event) => {
    const detail = (event as CustomEvent<{ name?: string; payload?: unknown }>).detail;
    if (detail && detail.name === name) handler(detail.payload);
  };
  window.addEventListener(NATIVE_EVENT, listener);
  return () => window.removeEventListener(NATIVE_EVENT, listener);
}
