// The only date tool that needs the lunar tables; it is a module of its own so that the other
// date tools never fetch that library's chunk.
import { useState } from "react";
import {
  DateField,
  TextField,
  ToolButtonRow,
  ToolCheckbox,
  ToolCopyButton,
  ToolError,
  ToolFieldStack,
  ToolFrame,
  ToolNote,
  ToolOptions,
  ToolResultBox,
  ToolSecondaryButton,
  type ToolProps,
} from "@/tools/kit";
import {
  LUNAR_DEFAULTS,
  LUNAR_MODES,
  LUNAR_NOTE,
  lunarToSolar,
  SOLAR_INPUT_RANGE,
  solarToLunar,
  solarToLunarLines,
} from "./lunar";

type Mode = (typeof LUNAR_MODES)[number]["id"];

const LUNAR_FIELDS = [
  { key: "year", label: "年", min: 1900, max: 2100 },
  { key: "month", label: "月", min: 1, max: 12 },
  { key: "day", label: "日", min: 1, max: 30 },
] as const;

/** 农历公历转换: Gregorian to lunar and back, 1900–2100, live. */
export default function LunarTool(_: ToolProps) {
  const [mode, setMode] = useState<Mode>("solar");
  const [inputs, setInputs] = useState(LUNAR_DEFAULTS);
  // A new key clears the copy word.
  const [copyKey, setCopyKey] = useState(0);
  const set = (change: Partial<typeof LUNAR_DEFAULTS>) => setInputs({ ...inputs, ...change });

  const toLunar = mode === "solar" ? solarToLunar(inputs.solarDate) : null;
  const toSolar = mode === "lunar" ? lunarToSolar(inputs.year, inputs.month, inputs.day, inputs.leap) : null;
  const outcome = toLunar ?? toSolar;
  const shown = toLunar?.ok ? solarToLunarLines(toLunar) : toSolar?.ok ? [`公历：${toSolar.solarYmd}`] : [];
  const copyText = outcome?.ok ? outcome.summaryText : "";

  return (
    <ToolFrame>
      <ToolNote>{LUNAR_NOTE}</ToolNote>
      <ToolButtonRow>
        <ToolOptions label="转换方向" options={LUNAR_MODES} value={mode} onChange={setMode} />
        <ToolSecondaryButton
          onClick={() => {
            setInputs(LUNAR_DEFAULTS);
            setCopyKey((k) => k + 1);
          }}
        >
          示例
        </ToolSecondaryButton>
      </ToolButtonRow>
      {mode === "solar" ? (
        <ToolFieldStack>
          <DateField
            label="公历日期"
            min={SOLAR_INPUT_RANGE.min}
            max={SOLAR_INPUT_RANGE.max}
            value={inputs.solarDate}
            onChange={(solarDate) => set({ solarDate })}
          />
        </ToolFieldStack>
      ) : (
        <ToolFieldStack>
          {LUNAR_FIELDS.map(({ key, label, min, max }) => (
            <TextField
              key={key}
              type="number"
              label={label}
              min={min}
              max={max}
              step={1}
              className="w-32 text-right"
              value={inputs[key]}
              onChange={(text) => set({ [key]: text })}
            />
          ))}
          <ToolCheckbox label="闰月" checked={inputs.leap} onChange={(leap) => set({ leap })} />
        </ToolFieldStack>
      )}
      {outcome?.ok ? <ToolResultBox label="结果">{shown.join("\n")}</ToolResultBox> : <ToolError message={outcome?.error} />}
      <ToolButtonRow>
        <ToolCopyButton key={copyKey} primary label="复制结果" text={copyText} />
      </ToolButtonRow>
    </ToolFrame>
  );
}
