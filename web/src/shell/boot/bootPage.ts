import { holdEarlyInput, type EarlyInput } from "@/shell/boot/earlyInput";
import { tagDocumentOs } from "@/shell/osTag";
import { applyFontSize, readUiFontSize } from "@/shell/preferences/uiPreferences";
import { painted, showWhenPainted } from "@/window/focusHelpers";

declare global {
  interface Window {
    /** Set by the whole-app tests' hook to hold the page's script back until they release it. */
    __vantuTestHold?: Promise<void>;
  }
}

export type AppModule = { mountApp(container: HTMLElement, earlyInput?: EarlyInput): void };

/**
 * The page's start. The markup of the bar is already in the document (drawn at build time):
 * the window is asked to show it now, the user's first clicks and keys are held, and the rest
 * of the page's script (`loadApp`) is loaded only once the bar is painted, because evaluating
 * it takes the main thread; it then takes the markup over and answers what was held.
 */
export async function bootPage(root: HTMLElement, loadApp: () => Promise<AppModule>): Promise<void> {
  // The document's own settings first: the first frame is drawn with them.
  tagDocumentOs();
  applyFontSize(readUiFontSize(null));
  const earlyInput = holdEarlyInput();
  void showWhenPainted();
  await painted();
  await window.__vantuTestHold;
  const { mountApp } = await loadApp();
  mountApp(root, earlyInput);
}
