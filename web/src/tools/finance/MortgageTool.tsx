// 房贷计算.
import type { ToolProps } from "@/tools/kit";
import { LoanCalculator } from "./LoanCalculator";

export default function MortgageTool(_props: ToolProps) {
  return <LoanCalculator title="房贷" />;
}
