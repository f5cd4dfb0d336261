// 贷款计算.
import { LoanCalculator } from "./LoanCalculator";

export default function LoanTool() {
  return <LoanCalculator title="贷款" />;
}
