import type { Transition } from "framer-motion";

/** Shared animation settings of the bar, the panels and the dialogs. */
export const motionPresets = {
  standardSpring: { type: "spring", stiffness: 380, damping: 32 } satisfies Transition,
  panelSpring: { type: "spring", stiffness: 420, damping: 36, mass: 0.85 } satisfies Transition,
  enterFrom: { opacity: 0, y: 10, scale: 0.98 },
  atRest: { opacity: 1, x: 0, y: 0, scale: 1 },
  exitTo: { opacity: 0, y: 8, scale: 0.985 },
  overlayFade: { duration: 0.2, ease: "easeInOut" } satisfies Transition,
  tap: { scale: 0.97, filter: "brightness(0.94)" },
} as const;
