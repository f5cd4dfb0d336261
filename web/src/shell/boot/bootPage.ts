import { holdEarlyInput, type EarlyInput } from "@/shell/boot/earlyInput";
import { startFailed, startSucceeded } from "@/shell/boot/startFailure";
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
 * The rest of the page's script, asked for from within the first frame after the window shows:
 * the frame is painted in the same task, so the code arriving and being compiled can never hold
 * it back, and it comes in while the window shows instead of after the bar has painted twice.
 * (Asked for earlier, it would hold back the document's load, and with it the show.)
 */
function loadInFirstFrame(loadApp: () => Promise<AppModule>): Promise<AppModule> {
  const app = new Promise<AppModule>((resolve, reject) =>
    requestAnimationFrame(() => {
      performance.mark("vantu-app-asked");
      loadApp().then(resolve, reject);
    }),
  );
  // For the start-up trace: the page's steps are its "vantu-" marks.
  app.then(() => performance.mark("vantu-app-loaded"), () => {});
  return app;
}

/**
 * Hands the markup to the page. An error that ends React's first render is reported to the
 * window, not thrown, and leaves the root empty: a failed take-over all the same.
 */
function takeOver({ mountApp }: AppModule, root: HTMLElement, earlyInput: EarlyInput): void {
  let reported: { error: unknown } | undefined;
  const onError = (event: ErrorEvent) => {
    reported ??= { error: event.error ?? event.message };
    // Logged once, as the start's failure.
    event.preventDefault();
  };
  window.addEventListener("error", onError);
  try {
    mountApp(root, earlyInput);
  } finally {
    window.removeEventListener("error", onError);
  }
  if (reported) throw reported.error;
}

/**
 * The page's start. The markup of the bar is already in the document (drawn at build time): the
 * window is asked to show it as soon as its images are in, and the user's first clicks and keys
 * are held. The rest of the page's script (`loadApp`) comes in while the window shows; once the
 * bar is painted it takes the markup over and answers what was held. When any of that fails, the
 * held input is dropped, the window is shown all the same and the failure is logged and mended
 * or told (startFailure). Never rejects.
 */
export async function bootPage(root: HTMLElement, loadApp: () => Promise<AppModule>): Promise<void> {
  let earlyInput: EarlyInput | undefined;
  let shown: Promise<void> | undefined;
  try {
    // The document's own settings first: the first frame is drawn with them.
    tagDocumentOs();
    applyFontSize(readUiFontSize(null));
    earlyInput = holdEarlyInput();
    await markupImagesLoaded(root);
    shown = showWhenPainted();
    const app = loadInFirstFrame(loadApp);
    await painted();
    await window.__vantuTestHold;
    const module = await app;
    performance.mark("vantu-hydrating");
    takeOver(module, root, earlyInput);
  } catch (error) {
    earlyInput?.drop();
    await startFailed(error, shown ?? showWhenPainted());
    return;
  }
  startSucceeded();
}
