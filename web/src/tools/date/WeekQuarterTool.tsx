import { useState } from "react";
import { DateField, ToolFieldStack, ToolFrame, ToolResultBox, type ToolProps } from "@/tools/kit";
import { WEEK_QUARTER_DEFAULT, weekQuarterLine } from "./weekQuarter";

/** 周数 / 季度: the ISO week and the quarter of a date, live. */
export default function WeekQuarterTool(_: ToolProps) {
  const [date, setDate] = useState(WEEK_QUARTER_DEFAULT);
  return (
    <ToolFrame>
      <ToolFieldStack>
        <DateField label="日期" value={date} onChange={setDate} />
      </ToolFieldStack>
      <ToolResultBox label="结果">{weekQuarterLine(date)}</ToolResultBox>
    </ToolFrame>
  );
}
