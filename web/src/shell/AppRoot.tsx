import { StrictMode, useEffect } from "react";
import { MotionConfig } from "framer-motion";
import { AppShell } from "@/shell/AppShell";

/** Runs `onTakenOver` once, after the shell's own effects of its first commit. */
function TakenOver({ onTakenOver }: { onTakenOver: () => void }) {
  useEffect(onTakenOver, [onTakenOver]);
  return null;
}

/**
 * The page's whole tree, the same at build time (rendered into the page as it arrives) and in the
 * page (which takes that markup over).
 */
export function AppRoot({ onTakenOver }: { onTakenOver?: () => void }) {
  return (
    <StrictMode>
      <MotionConfig reducedMotion="user">
        <AppShell />
        {onTakenOver ? <TakenOver onTakenOver={onTakenOver} /> : null}
      </MotionConfig>
    </StrictMode>
  );
}
