import { useState } from "react";
import { todayYmd } from "@/memo/calendarDays";
import {
  DateField,
  ToolButtonRow,
  ToolCheckbox,
  ToolCopyButton,
  ToolError,
  ToolFieldStack,
  ToolFrame,
  ToolOptions,
  type ToolProps,
} from "@/tools/kit";
import {
  COUNT_ADJUSTED_LABEL,
  WORKDAY_DEFAULTS,
  WORKDAY_MODES,
  workdayDayLines,
  workdayOfDay,
  workdayRange,
  workdayRangeLines,
} from "./workday";

type Mode = (typeof WORKDAY_MODES)[number]["id"];

/** 工作日计算: one day's standing under the official schedules, or the workdays of a range, live. */
export default function WorkdayTool(_: ToolProps) {
  const [mode, setMode] = useState<Mode>("day");
  const [countAdjusted, setCountAdjusted] = useState(WORKDAY_DEFAULTS.countAdjusted);
  return (
    <ToolFrame>
      <ToolButtonRow>
        <ToolOptions label="模式" options={WORKDAY_MODES} value={mode} onChange={setMode} />
        <ToolCheckbox label={COUNT_ADJUSTED_LABEL} checked={countAdjusted} onChange={setCountAdjusted} />
      </ToolButtonRow>
      {mode === "day" ? <DayMode countAdjusted={countAdjusted} /> : <RangeMode countAdjusted={countAdjusted} />}
    </ToolFrame>
  );
}

function DayMode({ countAdjusted }: { countAdjusted: boolean }) {
  const [date, setDate] = useState(() => todayYmd());
  const outcome = workdayOfDay(date, countAdjusted);
  const lines = outcome.ok ? workdayDayLines(outcome) : null;
  return (
    <>
      <ToolFieldStack>
        <DateField label="日期" value={date} onChange={setDate} />
      </ToolFieldStack>
      {outcome.ok && lines ? (
        <div aria-label="结果" role="group" className="flex flex-col gap-1 text-vantu-t2">
          <p className="m-0 font-semibold">{lines.status}</p>
          {lines.related ? <p className="m-0">{lines.related}</p> : null}
          {outcome.scheduleNote ? <p className="m-0 text-vantu-t4 text-vantu-error">{outcome.scheduleNote}</p> : null}
        </div>
      ) : null}
      {outcome.ok ? null : <ToolError message={outcome.error} />}
      <ToolButtonRow>
        <ToolCopyButton primary tone="primary" label="复制结果" text={lines?.copyText ?? ""} />
      </ToolButtonRow>
    </>
  );
}

function RangeMode({ countAdjusted }: { countAdjusted: boolean }) {
  const [start, setStart] = useState(WORKDAY_DEFAULTS.rangeStart);
  const [end, setEnd] = useState(WORKDAY_DEFAULTS.rangeEnd);
  const outcome = workdayRange(start, end, countAdjusted);
  const lines = outcome.ok ? workdayRangeLines(outcome) : null;
  return (
    <>
      <ToolFieldStack>
        <DateField label="起始" value={start} onChange={setStart} />
        <DateField label="结束" value={end} onChange={setEnd} />
      </ToolFieldStack>
      {outcome.ok && lines ? (
        <>
          <p aria-label="结果" className="m-0 text-vantu-t2 font-semibold">
            {lines.summary}
          </p>
          {outcome.scheduleNote ? <p className="m-0 text-vantu-t4 text-vantu-error">{outcome.scheduleNote}</p> : null}
          <div className="grid gap-3 sm:grid-cols-2">
            <DateList title="法定假日" lines={lines.holidays} />
            <DateList title="调休上班" lines={lines.transfers} />
          </div>
        </>
      ) : (
        <ToolError message={outcome.ok ? null : outcome.error} />
      )}
      <ToolButtonRow>
        <ToolCopyButton primary tone="primary" label="复制结果" text={lines?.copyText ?? ""} />
      </ToolButtonRow>
    </>
  );
}

function DateList({ title, lines }: { title: string; lines: string[] }) {
  return (
    <div className="flex min-w-0 flex-col gap-1">
      <span className="text-vantu-t4 text-vantu-memo-ink-muted">{title}</span>
      <ul
        aria-label={title}
        className="m-0 max-h-40 list-none overflow-auto rounded-vantu-md bg-[var(--vantu-memo-input-bg)] p-2 font-mono text-vantu-t4"
      >
        {lines.map((line) => (
          <li key={line}>{line}</li>
        ))}
      </ul>
    </div>
  );
}
