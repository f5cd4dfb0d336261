// 贷款计算.
import type { ToolProps } from "@/tools/kit";
import { LoanCalculator } from "./LoanCalculator";

export default function LoanTool(_props: ToolProps) {
  return <LoanCalculator title="贷款" />;
}
