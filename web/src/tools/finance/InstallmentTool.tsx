// 分期真实利率: the real rate of an instalment plan.
import { useState } from "react";
import { DecimalField, ToolCopyResult, ToolError, ToolFrame, ToolNote, useCopyStatus, type ToolProps } from "@/tools/kit";
import { INSTALLMENT_DEFAULTS, INSTALLMENT_NOTES, installmentLines, installmentRealRate } from "./installment";

export default function InstallmentTool(_props: ToolProps) {
  const [input, setInput] = useState(INSTALLMENT_DEFAULTS);
  const copier = useCopyStatus();
  const set = (patch: Partial<typeof input>) => setInput((s) => ({ ...s, ...patch }));
  const result = installmentRealRate(input);
  // The last line, the nominal rate against the real one, is a note under the figures.
  const lines = result.ok ? installmentLines(result) : [];
  return (
    <ToolFrame className="max-w-2xl">
      <DecimalField label="分期本金（元）" value={input.principal} onChange={(principal) => set({ principal })} />
      <DecimalField label="期数（月）" value={input.periods} onChange={(periods) => set({ periods })} />
      <DecimalField label="每期费率（%）" value={input.monthlyFeePercent} onChange={(monthlyFeePercent) => set({ monthlyFeePercent })} />
      <DecimalField label="一次性手续费（元）" value={input.upfrontFee} onChange={(upfrontFee) => set({ upfrontFee })} />
      <ToolNote>{INSTALLMENT_NOTES.upfront}</ToolNote>
      {result.ok ? (
        <ToolCopyResult text={lines.slice(0, -1).join("\n")} copyText={result.summaryText} copyLabel="复制结论" copier={copier}>
          <ToolNote>{lines.at(-1)}</ToolNote>
        </ToolCopyResult>
      ) : (
        <ToolError message={result.error} />
      )}
      <ToolNote>{INSTALLMENT_NOTES.method}</ToolNote>
    </ToolFrame>
  );
}
