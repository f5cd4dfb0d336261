// 利润率: gross margin and mark-up.
import { useState } from "react";
import { NumberField, ToolFrame, ToolResultBox, type ToolProps } from "@/tools/kit";
import { PROFIT_DEFAULTS, PROFIT_LABELS, profitRates } from "./profit";

export default function ProfitTool(_props: ToolProps) {
  const [cost, setCost] = useState(PROFIT_DEFAULTS.cost);
  const [price, setPrice] = useState(PROFIT_DEFAULTS.price);
  return (
    <ToolFrame className="max-w-2xl">
      <NumberField label={PROFIT_LABELS.cost} value={cost} onChange={setCost} />
      <NumberField label={PROFIT_LABELS.price} value={price} onChange={setPrice} />
      <ToolResultBox label="结果">{profitRates(cost, price).line}</ToolResultBox>
    </ToolFrame>
  );
}
