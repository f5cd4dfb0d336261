import { useState } from "react";
import { copyWithStatus, TextField, ToolFrame, ToolPrimaryButton, type ToolProps } from "@/tools/kit";
import { DEFAULT_GRADIENT, gradientCopyText, linearGradient } from "./cssGradient";

/** CSS 渐变: a two-colour linear gradient and its CSS. */
export default function CssGradientTool(_props: ToolProps) {
  const [from, setFrom] = useState(DEFAULT_GRADIENT.from);
  const [to, setTo] = useState(DEFAULT_GRADIENT.to);
  const [angle, setAngle] = useState(DEFAULT_GRADIENT.angle);
  const gradient = linearGradient(from, to, angle);
  return (
    <ToolFrame>
      <TextField label="颜色 1" className="font-mono" value={from} onChange={setFrom} />
      <TextField label="颜色 2" className="font-mono" value={to} onChange={setTo} />
      <TextField label="角度" inputMode="decimal" className="font-mono" value={angle} onChange={setAngle} />
      <div
        role="img"
        aria-label="渐变预览"
        className="h-28 rounded-vantu-md border border-[var(--vantu-memo-border)]"
        style={{ backgroundImage: gradient }}
      />
      <p className="m-0 font-mono text-vantu-t4 text-vantu-memo-ink-muted select-text">{gradient}</p>
      <div>
        <ToolPrimaryButton onClick={() => void copyWithStatus(gradientCopyText(gradient))}>复制 CSS</ToolPrimaryButton>
      </div>
    </ToolFrame>
  );
}
