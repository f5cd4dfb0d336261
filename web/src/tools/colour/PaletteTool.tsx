import { useState } from "react";
import { copyWithStatus, ToolFrame, type ToolProps } from "@/tools/kit";
import { DEFAULT_PALETTE_BASE, palette } from "./palette";
import { Swatch } from "./Swatch";

/** 调色板生成: five lighter and darker steps of one colour; a swatch copies its hex. */
export default function PaletteTool(_props: ToolProps) {
  const [base, setBase] = useState(DEFAULT_PALETTE_BASE);
  const swatches = palette(base);
  return (
    <ToolFrame>
      <input aria-label="基色" className="vantu-field font-mono" value={base} onChange={(e) => setBase(e.target.value)} />
      {swatches.length ? (
        <div className="grid grid-cols-5 gap-2">
          {swatches.map((hex, i) => (
            <Swatch key={i} colour={hex} label={hex} className="h-20" onCopy={() => void copyWithStatus(hex)}>
              {hex}
            </Swatch>
          ))}
        </div>
      ) : null}
    </ToolFrame>
  );
}
