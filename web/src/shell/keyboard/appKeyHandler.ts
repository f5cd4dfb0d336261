import { uiStore, type PanelName } from "@/shell/uiStore";
import { isWindowKey } from "@/window/foregroundFlag";
import {
  focusActiveField,
  isAnyPanelOpen,
  requestChatComposerFocus,
  stealWindowFocus,
} from "@/window/focusHelpers";
import { acceptKeyOnce } from "@/shell/keyboard/acceptKeyOnce";
import { isModalOpen } from "@/shell/keyboard/modalCounter";
import { nextInRing } from "@/shell/keyboard/panelRing";

export const APP_KEY_EVENT = "vantu-app-key";

export type AppKey = "ArrowUp" | "ArrowDown" | "ArrowLeft" | "ArrowRight";
export type AppKeyDetail = { key: AppKey; shiftKey: boolean };

const ARROWS = new Set<string>(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);
const NON_TEXT_INPUTS = new Set(["button", "checkbox", "color", "file", "hidden", "image", "radio", "range", "reset", "submit"]);

// The raw key-down being re-sent while its app-key event is delivered, so a list that hears
// both can tell they are one press.
let resending: KeyboardEvent | null = null;

export function appKeySource(): KeyboardEvent | null {
  return resending;
}

export function dispatchAppKey(key: AppKey, shiftKey = false, source: KeyboardEvent | null = null): void {
  resending = source;
  try {
    window.dispatchEvent(new CustomEvent<AppKeyDetail>(APP_KEY_EVENT, { detail: { key, shiftKey } }));
  } finally {
    resending = null;
  }
}

export function closeAllPanels(): void {
  const ui = uiStore.getState();
  ui.closePanels();
  ui.setIsRevealed(true);
}

/** Opens a panel, brings the window forward and puts the focus in the panel's field. */
export function openPanelFocused(panel: PanelName): void {
  const ui = uiStore.getState();
  ui.setIsRevealed(true);
  ui.openPanel(panel);
  if (panel === "chat") requestChatComposerFocus();
  void stealWindowFocus().then(() => setTimeout(focusActiveField, 40));
}

export function cyclePanel(step: 1 | -1): void {
  const active = uiStore.getState().activePanel;
  if (active === "none") return;
  openPanelFocused(nextInRing(active, step));
}

/** Whether the focus is where arrow keys move a caret or a choice. */
function focusTakesArrows(): boolean {
  const el = document.activeElement;
  if (el instanceof HTMLTextAreaElement || el instanceof HTMLSelectElement) return true;
  return el instanceof HTMLInputElement && !NON_TEXT_INPUTS.has(el.type);
}

/** The page's first look at every key-down (window, capture phase). */
export function appKeyHandler(event: KeyboardEvent): void {
  if (event.isComposing || isModalOpen() || !isWindowKey()) return;
  const ui = uiStore.getState();

  if (event.key === "Escape") {
    if (isAnyPanelOpen() && acceptKeyOnce("Escape")) {
      event.preventDefault();
      closeAllPanels();
    }
    return;
  }

  if (event.key === "Tab") {
    if (ui.activePanel === "none" || ui.isLoginPanelOpen || ui.isOccupationPickerOpen) return;
    event.preventDefault();
    if (!acceptKeyOnce(event.shiftKey ? "Shift+Tab" : "Tab")) return;
    cyclePanel(event.shiftKey ? -1 : 1);
    return;
  }

  if (ARROWS.has(event.key) && acceptKeyOnce(event.key)) {
    if (!focusTakesArrows()) event.preventDefault();
    dispatchAppKey(event.key as AppKey, event.shiftKey, event);
  }
}
