import { useState } from "react";
import {
  ToolButtonRow,
  ToolCopyButton,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  ToolTextArea,
  useNow,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import type { Outcome } from "../result";
import { CLOCK_REFRESH_MS } from "./worldClock";
import {
  currentTimestampLine,
  parseDateText,
  parseTimestamp,
  TIMESTAMP_PLACEHOLDER,
  timestampLines,
  type TimestampResult,
} from "./timestamp";

/** 时间戳转换: a timestamp to a date or back, with the current timestamp ticking above. */
export default function TimestampTool({ initialInput }: ToolProps) {
  const now = useNow(CLOCK_REFRESH_MS);
  const [input, setInput] = usePrefilledInput(initialInput);
  const [outcome, setOutcome] = useState<Outcome<TimestampResult> | null>(null);
  const lines = outcome?.ok ? timestampLines(outcome) : [];
  return (
    <ToolFrame>
      <ToolNote>{currentTimestampLine(now)}</ToolNote>
      <ToolTextArea
        aria-label="时间戳或日期"
        placeholder={TIMESTAMP_PLACEHOLDER}
        className="min-h-16"
        value={input}
        onChange={(event) => setInput(event.target.value)}
      />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => setOutcome(parseTimestamp(input))}>时间戳转日期</ToolPrimaryButton>
        <ToolSecondaryButton onClick={() => setOutcome(parseDateText(input))}>日期转时间戳</ToolSecondaryButton>
      </ToolButtonRow>
      <ToolError message={outcome && !outcome.ok ? outcome.error : null} />
      <span className="text-vantu-t2">结果</span>
      <ToolResultBox label="结果" className="min-h-24">
        {lines.join("\n")}
      </ToolResultBox>
      <div className="flex flex-col items-start gap-1">
        <ToolCopyButton text={lines.join("\n")} />
      </div>
    </ToolFrame>
  );
}
