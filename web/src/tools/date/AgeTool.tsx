import { useState } from "react";
import { todayYmd } from "@/memo/calendarDays";
import {
  DateField,
  ToolButtonRow,
  ToolError,
  ToolFieldStack,
  ToolFrame,
  ToolNote,
  ToolResultBox,
  ToolSecondaryButton,
  type ToolProps,
} from "@/tools/kit";
import { AGE_DEFAULTS, AGE_NOTE, AGE_SAMPLE, ageLines, ageOn } from "./age";

/** 年龄计算: full and nominal age, days lived and the next birthday, live. */
export default function AgeTool(_: ToolProps) {
  const [birth, setBirth] = useState(AGE_DEFAULTS.birth);
  const [base, setBase] = useState(() => todayYmd());
  const outcome = ageOn(birth, base);
  return (
    <ToolFrame>
      <ToolFieldStack>
        <DateField label="出生日期" value={birth} onChange={setBirth} />
        <DateField label="基准日" value={base} onChange={setBase} />
      </ToolFieldStack>
      <ToolButtonRow>
        <ToolSecondaryButton onClick={() => setBase(todayYmd())}>基准设为今天</ToolSecondaryButton>
        <ToolSecondaryButton
          onClick={() => {
            setBirth(AGE_SAMPLE.birth);
            setBase(AGE_SAMPLE.base);
          }}
        >
          示例
        </ToolSecondaryButton>
      </ToolButtonRow>
      {outcome.ok ? <ToolResultBox label="结果">{ageLines(outcome).join("\n")}</ToolResultBox> : <ToolError message={outcome.error} />}
      <ToolNote>{AGE_NOTE}</ToolNote>
    </ToolFrame>
  );
}
