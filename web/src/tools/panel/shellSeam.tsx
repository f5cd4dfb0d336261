// Stand-ins for page-shell pieces still on their way to this branch (keyboard list navigation, its
// highlight, the product website's address). When they land, this file only re-exports them.
import { useEffect, useRef, useState, type ReactNode } from "react";

export const productSiteUrl = "https://vantu-prod-3f8e2a91c7d4b6058e1a.tcloudbaseapp.com/";

export function KbHighlight({ active, children }: { active: boolean; pressed?: boolean; children: ReactNode }) {
  return (
    <div data-kb-active={active ? "true" : undefined} className="rounded-vantu-md">
      {children}
    </div>
  );
}

export function useListKeyboardNav(enabled: boolean, count: number, onActivate: (index: number) => void) {
  const [index, setIndex] = useState(0);
  const latest = useRef({ count, onActivate, index });
  latest.current = { count, onActivate, index };
  useEffect(() => setIndex(0), [count]);
  useEffect(() => {
    if (!enabled) return;
    const onKeyDown = (event: KeyboardEvent) => {
      const n = latest.current.count;
      if (n === 0) return;
      const el = document.activeElement;
      if (el instanceof HTMLTextAreaElement || (el instanceof HTMLInputElement && el.type !== "search")) return;
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        const step = event.key === "ArrowDown" ? 1 : -1;
        setIndex((i) => (i + step + n) % n);
      } else if (event.key === "Enter" && !(el instanceof HTMLButtonElement)) {
        event.preventDefault();
        latest.current.onActivate(latest.current.index);
      }
    };
    window.addEventListener("keydown", onKeyDown, true);
    return () => window.removeEventListener("keydown", onKeyDown, true);
  }, [enabled]);
  return { index, setIndex, pressed: false };
}
