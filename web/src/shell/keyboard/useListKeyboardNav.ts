import { useEffect, useRef, useState } from "react";
import { APP_KEY_EVENT, appKeySource, type AppKeyDetail } from "@/shell/keyboard/appKeyHandler";

const PRESS_MS = 120;

/** The focused field, with the shell's key sink counting as no field. */
function focusedField(): Element | null {
  const el = document.activeElement;
  return el instanceof HTMLElement && el.hasAttribute("data-vantu-key-sink") ? null : el;
}

function arrowsBlocked(): boolean {
  const el = focusedField();
  if (el instanceof HTMLTextAreaElement) return true;
  return el instanceof HTMLInputElement && el.type !== "search";
}

function enterBlocked(): boolean {
  const el = focusedField();
  if (el instanceof HTMLTextAreaElement || el instanceof HTMLButtonElement || el instanceof HTMLAnchorElement) return true;
  return el instanceof HTMLInputElement && el.type !== "search" && el.type !== "text";
}

/**
 * Arrow keys move a highlighted row (wrapping), Enter activates it. Follows raw key-downs and the
 * re-sent app keys, moving once per press.
 */
export function useListKeyboardNav(enabled: boolean, count: number, onActivate: (index: number) => void) {
  const [index, setIndex] = useState(0);
  const [pressed, setPressed] = useState(false);
  const latest = useRef({ count, onActivate, index });
  latest.current = { count, onActivate, index };

  useEffect(() => setIndex(0), [count]);

  useEffect(() => {
    if (!enabled) return;
    const frame = requestAnimationFrame(() => {
      document.querySelector('[data-kb-active="true"]')?.scrollIntoView({ block: "nearest", inline: "nearest" });
    });
    return () => cancelAnimationFrame(frame);
  }, [enabled, index]);

  useEffect(() => {
    if (!enabled) return;
    // Presses already acted on, whichever of the two deliveries came first.
    const handled = new WeakSet<KeyboardEvent>();
    let pressTimer: ReturnType<typeof setTimeout> | undefined;

    const move = (step: 1 | -1) => {
      const n = latest.current.count;
      setIndex((i) => (i + step + n) % n);
    };
    const canMove = () => latest.current.count > 0 && !arrowsBlocked();

    const onAppKey = (event: Event) => {
      const { key } = (event as CustomEvent<AppKeyDetail>).detail ?? {};
      if ((key !== "ArrowDown" && key !== "ArrowUp") || !canMove()) return;
      const source = appKeySource();
      if (source) {
        if (handled.has(source)) return;
        handled.add(source);
      }
      move(key === "ArrowDown" ? 1 : -1);
    };

    const onKeyDown = (event: KeyboardEvent) => {
      if (event.altKey || event.metaKey || event.ctrlKey || event.isComposing) return;
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        if (!canMove()) return;
        event.preventDefault();
        if (handled.has(event)) return;
        handled.add(event);
        move(event.key === "ArrowDown" ? 1 : -1);
      } else if (event.key === "Enter") {
        if (latest.current.count === 0 || enterBlocked()) return;
        event.preventDefault();
        setPressed(true);
        clearTimeout(pressTimer);
        pressTimer = setTimeout(() => setPressed(false), PRESS_MS);
        latest.current.onActivate(latest.current.index);
      }
    };

    window.addEventListener(APP_KEY_EVENT, onAppKey);
    window.addEventListener("keydown", onKeyDown, true);
    return () => {
      window.removeEventListener(APP_KEY_EVENT, onAppKey);
      window.removeEventListener("keydown", onKeyDown, true);
      clearTimeout(pressTimer);
    };
  }, [enabled]);

  return { index, setIndex, pressed };
}
