// 百分比计算: four percentage questions, answered when "计算" is pressed.
import { useState } from "react";
import { DecimalField, ToolError, ToolFrame, ToolOptions, ToolPrimaryButton, ToolResultBox, type ToolProps } from "@/tools/kit";
import { PERCENT_DEFAULTS, PERCENT_MODES, percentQuestion, type PercentMode, type PercentResult } from "./percent";

export default function PercentTool(_props: ToolProps) {
  const [mode, setMode] = useState<PercentMode>(PERCENT_DEFAULTS.mode);
  const [a, setA] = useState(PERCENT_DEFAULTS.a);
  const [b, setB] = useState(PERCENT_DEFAULTS.b);
  const [result, setResult] = useState<PercentResult | null>(null);
  const fields = PERCENT_MODES.find((m) => m.id === mode) ?? PERCENT_MODES[0];
  return (
    <ToolFrame className="max-w-2xl">
      <ToolOptions
        label="问题"
        options={PERCENT_MODES}
        value={mode}
        onChange={(next) => {
          setMode(next);
          setResult(null);
        }}
      />
      <DecimalField label={fields.fieldA} value={a} onChange={setA} />
      <DecimalField label={fields.fieldB} value={b} onChange={setB} />
      <div>
        <ToolPrimaryButton onClick={() => setResult(percentQuestion(mode, a, b))}>计算</ToolPrimaryButton>
      </div>
      {result?.ok ? <ToolResultBox label="结果">{result.line}</ToolResultBox> : <ToolError message={result?.error} />}
    </ToolFrame>
  );
}
