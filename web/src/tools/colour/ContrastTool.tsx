import { useState } from "react";
import { ToolButtonRow, ToolFrame, type ToolProps } from "@/tools/kit";
import { checkContrast, DEFAULT_CONTRAST } from "./contrast";

const box = "vantu-field min-w-0 flex-1 font-mono";

/** 对比度检测: the WCAG contrast of a text colour on a background. */
export default function ContrastTool(_props: ToolProps) {
  const [foreground, setForeground] = useState(DEFAULT_CONTRAST.foreground);
  const [background, setBackground] = useState(DEFAULT_CONTRAST.background);
  const check = checkContrast(foreground, background);
  return (
    <ToolFrame>
      <ToolButtonRow className="flex-nowrap">
        <input aria-label="前景" className={box} value={foreground} onChange={(e) => setForeground(e.target.value)} />
        <input aria-label="背景" className={box} value={background} onChange={(e) => setBackground(e.target.value)} />
      </ToolButtonRow>
      <div
        className="rounded-vantu-md border border-[var(--vantu-memo-border)] p-4 text-center text-vantu-20"
        style={{ color: foreground, background }}
      >
        样例文字 Sample
      </div>
      <p className="m-0 text-vantu-t2 font-medium">{check.line}</p>
    </ToolFrame>
  );
}
