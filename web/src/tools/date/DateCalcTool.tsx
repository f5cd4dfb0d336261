import { useState } from "react";
import { DateField, ToolFieldStack, ToolFrame, ToolResultBox, type ToolProps } from "@/tools/kit";
import { DATE_CALC_DEFAULTS, dateCalcLine } from "./dateCalc";

/** 日期计算: days between two dates, live. */
export default function DateCalcTool(_: ToolProps) {
  const [first, setFirst] = useState(DATE_CALC_DEFAULTS.first);
  const [second, setSecond] = useState(DATE_CALC_DEFAULTS.second);
  return (
    <ToolFrame>
      <ToolFieldStack>
        <DateField label="开始日期" value={first} onChange={setFirst} />
        <DateField label="结束日期" value={second} onChange={setSecond} />
      </ToolFieldStack>
      <ToolResultBox label="结果">{dateCalcLine(first, second)}</ToolResultBox>
    </ToolFrame>
  );
}
