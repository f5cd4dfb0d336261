import { useEffect, useRef, type TouchEvent } from "react";
import { APP_KEY_EVENT, appKeySource, type AppKeyDetail } from "@/shell/keyboard/appKeyHandler";

const SWIPE_PX = 56;
const NON_TEXT_INPUTS = new Set(["button", "checkbox", "color", "file", "hidden", "image", "radio", "range", "reset", "submit"]);

/** Whether the focused field still uses an arrow in that direction (a caret that can move, a choice). */
function fieldKeepsArrow(step: 1 | -1): boolean {
  const el = document.activeElement;
  if (el instanceof HTMLSelectElement) return true;
  const textual = el instanceof HTMLTextAreaElement || (el instanceof HTMLInputElement && !NON_TEXT_INPUTS.has(el.type));
  if (!textual) return false;
  const { selectionStart: start, selectionEnd: end, value } = el as HTMLInputElement | HTMLTextAreaElement;
  // Fields without a caret of their own (dates) move between their parts.
  if (start === null || end === null) return true;
  if (start !== end) return true;
  return step < 0 ? start > 0 : end < value.length;
}

/**
 * Left and Right switch tabs unless the focused field still uses them; a swipe of 56 px does the
 * same. Each press counts once, whether it comes raw or re-sent by the shell.
 */
export function useTabKeys(switchBy: (step: 1 | -1) => boolean) {
  const latest = useRef(switchBy);
  latest.current = switchBy;

  useEffect(() => {
    const handled = new WeakSet<KeyboardEvent>();
    const press = (key: string | undefined, source: KeyboardEvent | null) => {
      if (key !== "ArrowLeft" && key !== "ArrowRight") return;
      if (source) {
        if (handled.has(source) || source.altKey || source.metaKey || source.ctrlKey || source.isComposing) return;
        handled.add(source);
      }
      const step = key === "ArrowLeft" ? -1 : 1;
      if (fieldKeepsArrow(step)) return;
      if (latest.current(step)) source?.preventDefault();
    };
    const onKeyDown = (event: KeyboardEvent) => press(event.key, event);
    const onAppKey = (event: Event) => press((event as CustomEvent<AppKeyDetail>).detail?.key, appKeySource());
    window.addEventListener("keydown", onKeyDown);
    window.addEventListener(APP_KEY_EVENT, onAppKey);
    return () => {
      window.removeEventListener("keydown", onKeyDown);
      window.removeEventListener(APP_KEY_EVENT, onAppKey);
    };
  }, []);

  const start = useRef<number | null>(null);
  return {
    onTouchStart: (event: TouchEvent) => {
      start.current = event.touches[0]?.clientX ?? null;
    },
    onTouchEnd: (event: TouchEvent) => {
      const from = start.current;
      start.current = null;
      const to = event.changedTouches[0]?.clientX;
      if (from === null || to === undefined) return;
      if (to - from <= -SWIPE_PX) latest.current(1);
      else if (to - from >= SWIPE_PX) latest.current(-1);
    },
  };
}
