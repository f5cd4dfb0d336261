import { useState, type ReactNode } from "react";
import { AnimatePresence, m } from "framer-motion";
import { MotionFeatures } from "@/shell/MotionFeatures";
import { motionPresets } from "@/shell/motionPresets";
import { ringDirection } from "@/shell/keyboard/panelRing";
import type { ActivePanel } from "@/shell/uiStore";

type Direction = 1 | -1 | 0;

const variants = {
  enter: (d: Direction) => (d ? { opacity: 0, x: 24 * d, scale: 0.98 } : motionPresets.enterFrom),
  center: motionPresets.atRest,
  exit: (d: Direction) => (d ? { opacity: 0, x: -16 * d, scale: 0.985 } : motionPresets.exitTo),
};

/** The direction of the last change between two panels along the ring; 0 otherwise. */
export function usePanelDirection(activePanel: ActivePanel): Direction {
  const [last, setLast] = useState<{ panel: ActivePanel; direction: Direction }>({ panel: activePanel, direction: 0 });
  if (last.panel !== activePanel) {
    const direction = last.panel !== "none" && activePanel !== "none" ? ringDirection(last.panel, activePanel) : 0;
    setLast({ panel: activePanel, direction });
    return direction;
  }
  return last.direction;
}

/**
 * A key per opening: a screen closed and opened again, even while it is still leaving, mounts
 * afresh (the chat panel sends its draft when it mounts).
 */
function useOpeningKey(slotKey: string): string {
  const [opening, setOpening] = useState({ slotKey, count: 0 });
  if (opening.slotKey !== slotKey) {
    const next = { slotKey, count: opening.count + 1 };
    setOpening(next);
    return `${slotKey}:${next.count}`;
  }
  return `${slotKey}:${opening.count}`;
}

/**
 * Shows one screen below the bar. A change that resized the window swaps at once; otherwise the
 * old screen slides out before the new one slides in.
 */
export function PanelSlot({
  slotKey,
  instant,
  direction,
  children,
}: {
  slotKey: string;
  instant: boolean;
  direction: Direction;
  children: ReactNode;
}) {
  const key = useOpeningKey(slotKey);
  if (instant) {
    return children ? (
      <div key={key} className="h-full" data-panel-slot={slotKey}>
        {children}
      </div>
    ) : null;
  }
  return (
    <MotionFeatures>
      <AnimatePresence mode="wait" custom={direction} initial={false}>
        {children ? (
          <m.div
            key={key}
            className="h-full"
            data-panel-slot={slotKey}
            custom={direction}
            variants={variants}
            initial="enter"
            animate="center"
            exit="exit"
            transition={motionPresets.panelSpring}
          >
            {children}
          </m.div>
        ) : null}
      </AnimatePresence>
    </MotionFeatures>
  );
}
