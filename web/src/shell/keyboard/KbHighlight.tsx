import type { ReactNode } from "react";
import { motion } from "framer-motion";
import { motionPresets } from "@/shell/motionPresets";

const RING = "0 0 0 2px color-mix(in srgb, var(--vantu-primary) 70%, transparent)";

/** A list row that lifts and rings while it is the keyboard's row. */
export function KbHighlight({
  active,
  pressed = false,
  className,
  children,
}: {
  active: boolean;
  pressed?: boolean;
  className?: string;
  children: ReactNode;
}) {
  return (
    <motion.div
      data-kb-active={active ? "true" : undefined}
      className={`rounded-vantu-md ${className ?? ""}`}
      animate={{
        y: active ? -2 : 0,
        scale: active && pressed ? 0.97 : 1,
        boxShadow: active ? RING : "0 0 0 0px transparent",
      }}
      transition={motionPresets.standardSpring}
    >
      {children}
    </motion.div>
  );
}
