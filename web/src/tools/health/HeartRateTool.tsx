// 心率区间: maximum heart rate and five training zones.
import { useState } from "react";
import { DecimalField, ToolCopyResult, ToolError, ToolFrame, ToolNote, useCopyStatus, type ToolProps } from "@/tools/kit";
import { HEART_RATE_DEFAULTS, HEART_RATE_LABELS, HEART_RATE_NOTE, heartRateZones } from "./heartRate";

export default function HeartRateTool(_props: ToolProps) {
  const [age, setAge] = useState(HEART_RATE_DEFAULTS.age);
  const [resting, setResting] = useState(HEART_RATE_DEFAULTS.resting);
  const copier = useCopyStatus();
  const result = heartRateZones({ age, resting });
  return (
    <ToolFrame className="max-w-2xl">
      <DecimalField label={HEART_RATE_LABELS.age} inputMode="numeric" value={age} onChange={setAge} />
      <DecimalField label={HEART_RATE_LABELS.resting} inputMode="numeric" value={resting} onChange={setResting} />
      {result.ok ? (
        <ToolCopyResult
          text={[result.headline, ...result.zoneLines].join("\n")}
          copyText={result.summaryText}
          copyLabel="复制结论"
          copier={copier}
        />
      ) : (
        <ToolError message={result.error} />
      )}
      <ToolNote>{HEART_RATE_NOTE}</ToolNote>
    </ToolFrame>
  );
}
