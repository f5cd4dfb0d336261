import { invokeCommand } from "@/shell/invokeCommand";
import { appWindow } from "@/shell/native";
import { uiStore } from "@/shell/uiStore";

export const FOCUS_CHAT_EVENT = "vantu-focus-chat";
export const NATIVE_KEY_READY_EVENT = "vantu-native-key-ready";

function nextFrame(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => resolve()));
}

/** Resolves once a visible page has painted (a hidden page gets no frames: not before it shows). */
export async function painted(): Promise<void> {
  await nextFrame();
  await nextFrame();
  await new Promise((resolve) => setTimeout(resolve, 0));
}

/**
 * Asks the native side to show the window once the page has painted. The window starts hidden,
 * and a hidden page gets no animation frames until it is shown, so a hidden page counts as ready
 * once React committed (the first frame after the window shows has the bar in it): it asks at
 * once, in the same turn.
 */
export async function showWhenPainted(): Promise<void> {
  if (document.visibilityState !== "hidden") await painted();
  try {
    await invokeCommand("window_ready_show");
  } catch {
    // The native show fallback shows the window after 5 s if this fails too.
    await appWindow.show().catch(() => {});
  }
}

/** Brings the window forward; falls back to the shell's show, unminimize and focus. */
export async function stealWindowFocus(): Promise<void> {
  try {
    await invokeCommand("window_steal_focus");
  } catch {
    try {
      await appWindow.show();
      await appWindow.unminimize();
      await appWindow.setFocus();
    } catch {
      /* stays where it is */
    }
  }
}

export function isAnyPanelOpen(): boolean {
  const s = uiStore.getState();
  return s.activePanel !== "none" || s.isLoginPanelOpen || s.isAccountMenuOpen || s.isOccupationPickerOpen;
}

function focusElement(element: Element | null): boolean {
  if (!(element instanceof HTMLElement) || !element.isConnected) return false;
  element.focus();
  return document.activeElement === element;
}

export function focusKeySink(): boolean {
  return focusElement(document.querySelector("[data-vantu-key-sink]"));
}

export function focusFirstField(): boolean {
  return focusElement(document.querySelector("[data-vantu-first-field]"));
}

export function focusChatComposer(): boolean {
  const composer =
    document.querySelector('[data-vantu-chat-composer="panel"]') ?? document.querySelector("[data-vantu-chat-composer]");
  return composer ? focusElement(composer) : focusKeySink();
}

/** Focuses the field of the panel in front: chat's composer, a search box, a first field, else the key sink. */
export function focusActiveField(): boolean {
  const panel = uiStore.getState().activePanel;
  if (panel === "chat") return focusChatComposer();
  if ((panel === "category" || panel === "tools") && focusElement(document.querySelector('input[type="search"]'))) {
    return true;
  }
  return focusFirstField() || focusKeySink();
}

// The one running composer retry: a newer request replaces it rather than racing it.
let composerRetry: ReturnType<typeof setInterval> | undefined;

/** Stops a composer retry still running (a newer request, or the page going away). */
export function cancelChatComposerFocus(): void {
  clearInterval(composerRetry);
  composerRetry = undefined;
}

/** Announces a chat focus request and retries the composer every 50 ms, 12 times at most. */
export function requestChatComposerFocus(): void {
  cancelChatComposerFocus();
  window.dispatchEvent(new Event(FOCUS_CHAT_EVENT));
  if (focusChatComposer()) return;
  let retries = 12;
  composerRetry = setInterval(() => {
    retries -= 1;
    if (focusChatComposer() || retries <= 0) cancelChatComposerFocus();
  }, 50);
}

export function onChatFocusRequest(callback: () => void): () => void {
  const names = [FOCUS_CHAT_EVENT, "focus", NATIVE_KEY_READY_EVENT];
  for (const name of names) window.addEventListener(name, callback);
  return () => {
    for (const name of names) window.removeEventListener(name, callback);
  };
}

export function focusActiveFieldOnKeyReady(): () => void {
  const onReady = () => {
    if (isAnyPanelOpen()) focusActiveField();
  };
  window.addEventListener(NATIVE_KEY_READY_EVENT, onReady);
  return () => window.removeEventListener(NATIVE_KEY_READY_EVENT, onReady);
}
