// 含税不含税: split a price into the net amount and the tax, either way.
import { useState } from "react";
import { DecimalField, ToolCopyResult, ToolError, ToolFrame, ToolNote, ToolOptions, useCopyStatus, type ToolProps } from "@/tools/kit";
import { QUICK_TAX_RATES, TAX_DIRECTIONS, TAX_PRICE_DEFAULTS, TAX_PRICE_NOTE, taxPriceLines, taxPriceSplit } from "./taxPrice";

const QUICK_RATES = QUICK_TAX_RATES.map((rate) => ({ id: String(rate), label: `${rate}%` }));

export default function TaxPriceTool(_props: ToolProps) {
  const [input, setInput] = useState(TAX_PRICE_DEFAULTS);
  const copier = useCopyStatus();
  const set = (patch: Partial<typeof input>) => setInput((s) => ({ ...s, ...patch }));
  const result = taxPriceSplit(input);
  const direction = TAX_DIRECTIONS.find((d) => d.id === input.direction) ?? TAX_DIRECTIONS[0];
  // A quick rate is drawn chosen while the typed rate equals it.
  const quickRate = QUICK_RATES.find((q) => Number(q.id) === Number(input.ratePercent))?.id ?? null;
  return (
    <ToolFrame className="max-w-2xl">
      <ToolOptions label="换算方向" options={TAX_DIRECTIONS} value={input.direction} onChange={(d) => set({ direction: d })} />
      <DecimalField label={direction.amountLabel} value={input.amount} onChange={(amount) => set({ amount })} />
      <DecimalField label="税率（%）" value={input.ratePercent} onChange={(ratePercent) => set({ ratePercent })} />
      <ToolOptions label="常用税率" options={QUICK_RATES} value={quickRate} onChange={(ratePercent) => set({ ratePercent })} />
      {result.ok ? (
        <ToolCopyResult text={taxPriceLines(result).join("\n")} copyText={result.summaryText} copyLabel="复制结论" copier={copier} />
      ) : (
        <ToolError message={result.error} />
      )}
      <ToolNote>{TAX_PRICE_NOTE}</ToolNote>
    </ToolFrame>
  );
}
