// 复利计算: a principal compounded k times a year.
import { useState } from "react";
import { NumberField, ToolFrame, ToolResultBox, type ToolProps } from "@/tools/kit";
import { COMPOUND_DEFAULTS, COMPOUND_LABELS, compoundAmount } from "./compound";

export default function CompoundTool(_props: ToolProps) {
  const [principal, setPrincipal] = useState(COMPOUND_DEFAULTS.principal);
  const [rate, setRate] = useState(COMPOUND_DEFAULTS.annualRatePercent);
  const [years, setYears] = useState(COMPOUND_DEFAULTS.years);
  const [times, setTimes] = useState(COMPOUND_DEFAULTS.timesPerYear);
  return (
    <ToolFrame className="max-w-2xl">
      <NumberField label={COMPOUND_LABELS.principal} value={principal} onChange={setPrincipal} />
      <NumberField label={COMPOUND_LABELS.rate} value={rate} onChange={setRate} />
      <NumberField label={COMPOUND_LABELS.years} value={years} onChange={setYears} />
      <NumberField label={COMPOUND_LABELS.times} value={times} onChange={setTimes} />
      <ToolResultBox label="结果">{compoundAmount(principal, rate, years, times).line}</ToolResultBox>
    </ToolFrame>
  );
}
