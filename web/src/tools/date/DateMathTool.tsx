import { useState } from "react";
import { DateField, NumberField, ToolFieldStack, ToolFrame, ToolResultBox, type ToolProps } from "@/tools/kit";
import { DATE_MATH_DEFAULTS, dateMathText } from "./dateMath";

/** 日期加减: the calendar date that many days later or earlier, live. */
export default function DateMathTool(_: ToolProps) {
  const [date, setDate] = useState(DATE_MATH_DEFAULTS.date);
  const [days, setDays] = useState(Number(DATE_MATH_DEFAULTS.days));
  return (
    <ToolFrame>
      <ToolFieldStack>
        <DateField label="日期" value={date} onChange={setDate} />
        <NumberField label="加减天数" step={1} value={days} onChange={setDays} />
      </ToolFieldStack>
      <ToolResultBox label="结果">{dateMathText(date, days)}</ToolResultBox>
    </ToolFrame>
  );
}
