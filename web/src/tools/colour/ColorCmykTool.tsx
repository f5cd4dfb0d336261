import { useState } from "react";
import {
  NumberField,
  TextField,
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolLinkButton,
  ToolOptions,
  ToolPrimaryButton,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { CMYK_DEFAULTS, convertCmyk, type CmykInput, type CmykMode } from "./colorCmyk";
import { Swatch } from "./Swatch";

const MODES = [
  { id: "hex", label: "HEX" },
  { id: "rgb", label: "RGB" },
  { id: "hsl", label: "HSL" },
  { id: "hsv", label: "HSV" },
  { id: "cmyk", label: "CMYK" },
] as const;
const LETTERS: Record<Exclude<CmykMode, "hex">, string> = { rgb: "RGB", hsl: "HSL", hsv: "HSV", cmyk: "CMYK" };
type Values = { [K in Exclude<CmykMode, "hex">]: number[] };

/** CMYK/HSV 转换: one notation in, all five out; each input mode keeps its own values. */
export default function ColorCmykTool({ initialInput }: ToolProps) {
  const [mode, setMode] = useState<CmykMode>("hex");
  const [hex, setHex] = useState(() => initialInput || CMYK_DEFAULTS.hex);
  const [values, setValues] = useState<Values>({
    rgb: [...CMYK_DEFAULTS.rgb],
    hsl: [...CMYK_DEFAULTS.hsl],
    hsv: [...CMYK_DEFAULTS.hsv],
    cmyk: [...CMYK_DEFAULTS.cmyk],
  });
  const { status, copy } = useCopyStatus();
  const converted = convertCmyk(mode === "hex" ? { mode, hex } : ({ mode, values: values[mode] } as CmykInput));
  const rows = converted.ok
    ? [converted.hex, converted.rgbText, converted.hslText, converted.hsvText, converted.cmykText]
    : [];
  return (
    <ToolFrame>
      <ToolOptions label="输入方式" options={MODES} value={mode} onChange={setMode} />
      {mode === "hex" ? (
        <TextField label="HEX" className="font-mono" value={hex} onChange={setHex} />
      ) : (
        <ToolButtonRow>
          {[...LETTERS[mode]].map((letter, i) => (
            <NumberField
              key={`${mode}-${letter}`}
              label={letter}
              className="w-20"
              value={values[mode][i]}
              onChange={(v) => setValues({ ...values, [mode]: values[mode].map((old, k) => (k === i ? v : old)) })}
            />
          ))}
        </ToolButtonRow>
      )}
      {converted.ok ? (
        <>
          <Swatch colour={converted.hex} label="颜色预览" className="h-12" />
          <ul className="m-0 flex list-none flex-col gap-1 p-0">
            {rows.map((row) => (
              <li key={row} className="flex items-center justify-between rounded-vantu-md bg-[var(--vantu-memo-input-bg)] px-3 py-1">
                <span className="font-mono text-vantu-t2 select-text">{row}</span>
                <ToolLinkButton aria-label={`复制 ${row}`} onClick={() => copy(row)}>
                  复制
                </ToolLinkButton>
              </li>
            ))}
          </ul>
          <ToolButtonRow>
            <ToolPrimaryButton onClick={() => copy(converted.copyAllText)}>复制全部</ToolPrimaryButton>
            <ToolCopyStatus status={status} tone="primary" />
          </ToolButtonRow>
        </>
      ) : (
        <ToolError message={converted.error} />
      )}
    </ToolFrame>
  );
}
