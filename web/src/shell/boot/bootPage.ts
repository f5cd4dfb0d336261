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
 * Resolves once the images the markup draws have loaded, so that the first frame is the whole
 * bar: its layout now starts the icons its styles mask with, and the document's load waits for
 * them and its img elements. (Loading them again with fresh Image objects would fetch each one
 * twice: the page keeps no memory cache.)
 */
function markupImagesLoaded(root: HTMLElement): Promise<void> {
  root.getBoundingClientRect();
  if (document.readyState === "complete") return Promise.resolve();
  return new Promise((resolve) => window.addEventListener("load", () => resolve(), { once: true }));
}

/**
 * The page's start. The markup of the bar is already in the document (drawn at build time): the
 * window is asked to show it as soon as its images are in, and the user's first clicks and keys
 * are held. The rest of the page's script (`loadApp`) is loaded only once the bar is painted,
 * because evaluating it takes the main thread; it then takes the markup over and answers what
 * was held.
 */
export async function bootPage(root: HTMLElement, loadApp: () => Promise<AppModule>): Promise<void> {
  // The document's own settings first: the first frame is drawn with them.
  tagDocumentOs();
  applyFontSize(readUiFontSize(null));
  const earlyInput = holdEarlyInput();
  await markupImagesLoaded(root);
  void showWhenPainted();
  await painted();
  await window.__vantuTestHold;
  const { mountApp } = await loadApp();
  mountApp(root, earlyInput);
}
