// The equal-instalment calculator behind 贷款计算 and 房贷计算.
import { useState } from "react";
import { NumberField, ToolFrame, ToolResultBox } from "@/tools/kit";
import { LOAN_DEFAULTS, loanFieldLabels, loanPayment, type LoanTitle } from "./loan";

export function LoanCalculator({ title }: { title: LoanTitle }) {
  const [principal, setPrincipal] = useState(LOAN_DEFAULTS.principal);
  const [rate, setRate] = useState(LOAN_DEFAULTS.annualRatePercent);
  const [years, setYears] = useState(LOAN_DEFAULTS.years);
  const labels = loanFieldLabels(title);
  return (
    <ToolFrame className="max-w-2xl">
      <NumberField label={labels.principal} value={principal} onChange={setPrincipal} />
      <NumberField label={labels.rate} value={rate} onChange={setRate} />
      <NumberField label={labels.years} value={years} onChange={setYears} />
      <ToolResultBox label="结果">{loanPayment(principal, rate, years).line}</ToolResultBox>
    </ToolFrame>
  );
}
