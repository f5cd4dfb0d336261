// 饮水量: recommended daily water.
import { useState } from "react";
import { DecimalField, ToolCopyResult, ToolError, ToolFrame, ToolNote, ToolOptions, useCopyStatus, type ToolProps } from "@/tools/kit";
import { CLIMATES, dailyWater, WATER_DEFAULTS, WATER_LABELS, WATER_NOTE } from "./water";

export default function WaterTool(_props: ToolProps) {
  const [input, setInput] = useState(WATER_DEFAULTS);
  const copier = useCopyStatus();
  const set = (patch: Partial<typeof input>) => setInput((s) => ({ ...s, ...patch }));
  const result = dailyWater(input);
  return (
    <ToolFrame className="max-w-2xl">
      <DecimalField label={WATER_LABELS.weightKg} value={input.weightKg} onChange={(weightKg) => set({ weightKg })} />
      <DecimalField
        label={WATER_LABELS.exerciseMinutes}
        value={input.exerciseMinutes}
        onChange={(exerciseMinutes) => set({ exerciseMinutes })}
      />
      <ToolOptions label="气候" options={CLIMATES} value={input.climate} onChange={(climate) => set({ climate })} />
      {result.ok ? (
        <ToolCopyResult text={result.lines.join("\n")} copyText={result.summaryText} copyLabel="复制结论" copier={copier} />
      ) : (
        <ToolError message={result.error} />
      )}
      <ToolNote>{WATER_NOTE}</ToolNote>
    </ToolFrame>
  );
}
