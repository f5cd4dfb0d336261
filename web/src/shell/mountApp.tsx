import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { MotionConfig } from "framer-motion";
import { AppShell } from "@/shell/AppShell";
import { tagDocumentOs } from "@/shell/osTag";
import { applyFontSize, readUiFontSize } from "@/shell/preferences/uiPreferences";

export function mountApp(container: HTMLElement): void {
  tagDocumentOs();
  applyFontSize(readUiFontSize(null));
  createRoot(container).render(
    <StrictMode>
      <MotionConfig reducedMotion="user">
        <AppShell />
      </MotionConfig>
    </StrictMode>,
  );
}
