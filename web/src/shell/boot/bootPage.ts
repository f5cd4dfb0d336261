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

/** The images the markup draws: its img elements and the icons its inline styles mask with. */
export function markupImages(root: HTMLElement): string[] {
  const urls = new Set<string>();
  for (const img of root.querySelectorAll("img")) if (img.src) urls.add(img.src);
  for (const el of root.querySelectorAll<HTMLElement>("[style]")) {
    for (const [, url] of el.getAttribute("style")!.matchAll(/url\("?([^")]+)"?\)/g)) urls.add(new URL(url, document.baseURI).href);
  }
  return [...urls];
}

/** Resolves once every image is decoded (or has failed): the first frame shows them all. */
function imagesDecoded(urls: string[]): Promise<unknown> {
  return Promise.all(
    urls.map((url) => {
      const image = new Image();
      image.src = url;
      return Promise.resolve()
        .then(() => image.decode())
        .catch(() => {});
    }),
  );
}

/**
 * The page's start. The markup of the bar is already in the document (drawn at build time):
 * the window is asked to show it as soon as its images are decoded (the first frame is the
 * whole bar), the user's first clicks and keys are held meanwhile, and the rest
 * of the page's script (`loadApp`) is loaded only once the bar is painted, because evaluating
 * it takes the main thread; it then takes the markup over and answers what was held.
 */
export async function bootPage(root: HTMLElement, loadApp: () => Promise<AppModule>): Promise<void> {
  // The document's own settings first: the first frame is drawn with them.
  tagDocumentOs();
  applyFontSize(readUiFontSize(null));
  const earlyInput = holdEarlyInput();
  await imagesDecoded(markupImages(root));
  void showWhenPainted();
  await painted();
  await window.__vantuTestHold;
  const { mountApp } = await loadApp();
  mountApp(root, earlyInput);
}
