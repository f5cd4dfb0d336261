import { useState } from "react";
import {
  SelectField,
  TextField,
  ToolButtonRow,
  ToolError,
  ToolFieldStack,
  ToolFrame,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  useNow,
  type ToolProps,
} from "@/tools/kit";
import type { Outcome } from "../result";
import {
  DATE_ZONES,
  DEFAULT_DATE_ZONE,
  initialStart,
  instantDiff,
  otherZones,
  utcTodayText,
  zoneClockText,
} from "./dateTimezone";

const ZONE_OPTIONS = DATE_ZONES.map((zone) => ({ id: zone, label: zone }));
const CLOCK_REFRESH_MS = 1000;

/** 日期差 / 时区: the difference of two instants, and the current time in nine zones. */
export default function DateTimezoneTool({ initialInput }: ToolProps) {
  const [start, setStart] = useState(() => initialStart(initialInput ?? ""));
  const [end, setEnd] = useState(() => utcTodayText());
  const [diff, setDiff] = useState<Outcome<{ line: string }> | null>(null);
  return (
    <ToolFrame>
      <section aria-label="日期差" className="flex flex-col gap-2">
        <h3 className="m-0 text-vantu-t3 font-semibold">日期差</h3>
        <ToolFieldStack>
          <TextField label="起点" className="w-64 font-mono" value={start} onChange={setStart} />
          <TextField label="终点" className="w-64 font-mono" value={end} onChange={setEnd} />
        </ToolFieldStack>
        <ToolButtonRow>
          <ToolPrimaryButton onClick={() => setDiff(instantDiff(start, end))}>计算差</ToolPrimaryButton>
          <ToolSecondaryButton
            onClick={() => {
              const today = utcTodayText();
              setStart(today);
              setEnd(today);
              setDiff(null);
            }}
          >
            重置
          </ToolSecondaryButton>
        </ToolButtonRow>
        {diff?.ok ? <ToolResultBox label="日期差结果">{diff.line}</ToolResultBox> : <ToolError message={diff?.error} />}
      </section>
      <ZoneClocks />
    </ToolFrame>
  );
}

/** The lower half, on its own so that only the clocks redraw every second. */
function ZoneClocks() {
  const now = useNow(CLOCK_REFRESH_MS);
  const [zone, setZone] = useState(DEFAULT_DATE_ZONE);
  return (
    <section aria-label="当前时刻 · 时区" className="flex flex-col gap-2">
      <h3 className="m-0 text-vantu-t3 font-semibold">当前时刻 · 时区</h3>
      <ToolFieldStack>
        <SelectField label="时区" className="w-64" options={ZONE_OPTIONS} value={zone} onChange={setZone} />
      </ToolFieldStack>
      <ToolResultBox label="当前时刻">{zoneClockText(now, zone)}</ToolResultBox>
      <ul className="m-0 flex list-none flex-col gap-1 p-0 text-vantu-t4">
        {otherZones(zone).map((other) => (
          <li key={other} className="flex justify-between gap-3">
            <span className="text-vantu-memo-ink-muted">{other}</span>
            <span className="font-mono">{zoneClockText(now, other)}</span>
          </li>
        ))}
      </ul>
    </section>
  );
}
