// 房贷计算.
import { LoanCalculator } from "./LoanCalculator";

export default function MortgageTool() {
  return <LoanCalculator title="房贷" />;
}
