import { useState } from "react";
import {
  NumberField,
  ToolButtonRow,
  ToolCopyStatus,
  ToolFrame,
  ToolLinkButton,
  ToolNote,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { colorFromHex, colorFromHsl, colorFromRgb, DEFAULT_COLOR, type ColorBoxes } from "./color";
import { Swatch } from "./Swatch";

type Triple = [number, number, number];

/** 颜色转换: HEX, RGB and HSL boxes; the group whose box loses focus rewrites all of them. */
export default function ColorTool({ initialInput }: ToolProps) {
  const [start] = useState(() => colorFromHex(initialInput || DEFAULT_COLOR) ?? colorFromHex(DEFAULT_COLOR)!);
  const [hex, setHex] = useState(start.hex);
  const [rgb, setRgb] = useState<Triple>([start.rgb.r, start.rgb.g, start.rgb.b]);
  const [hsl, setHsl] = useState<Triple>([start.hsl.h, start.hsl.s, start.hsl.l]);
  const [line, setLine] = useState(start.line);
  // Each conversion rewrites every box, even one whose typed text already reads as its value ("" as 0).
  const [written, setWritten] = useState(0);
  const { status, copy } = useCopyStatus();

  const apply = (boxes: ColorBoxes | null) => {
    if (!boxes) return;
    setHex(boxes.hex);
    setRgb([boxes.rgb.r, boxes.rgb.g, boxes.rgb.b]);
    setHsl([boxes.hsl.h, boxes.hsl.s, boxes.hsl.l]);
    setLine(boxes.line);
    setWritten((n) => n + 1);
  };
  const triple = (
    labels: string,
    values: Triple,
    set: (next: Triple) => void,
    max: Triple,
    convert: (...v: Triple) => ColorBoxes,
  ) => (
    <ToolButtonRow>
      {[...labels].map((label, i) => (
        <NumberField
          key={`${label}-${written}`}
          label={label}
          min={0}
          max={max[i]}
          className="w-20"
          value={values[i]}
          onChange={(v) => set(values.map((old, k) => (k === i ? v : old)) as Triple)}
          onBlur={() => apply(convert(...values))}
        />
      ))}
    </ToolButtonRow>
  );

  return (
    <ToolFrame>
      <Swatch colour={hex} label="颜色预览" className="h-16" />
      <div className="flex items-center gap-2">
        <label className="flex min-w-0 flex-1 items-center gap-3 text-vantu-t2">
          HEX
          <input
            className="vantu-field min-w-0 flex-1 font-mono"
            value={hex}
            onChange={(e) => setHex(e.target.value)}
            onBlur={() => apply(colorFromHex(hex))}
          />
        </label>
        <ToolLinkButton onClick={() => copy(hex)}>复制</ToolLinkButton>
      </div>
      {triple("RGB", rgb, setRgb, [255, 255, 255], colorFromRgb)}
      {triple("HSL", hsl, setHsl, [360, 100, 100], colorFromHsl)}
      <ToolNote>{line}</ToolNote>
      <ToolCopyStatus status={status} />
    </ToolFrame>
  );
}
