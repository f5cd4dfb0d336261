import { ToolFrame, useNow, type ToolProps } from "@/tools/kit";
import { CLOCK_REFRESH_MS, clockText, WORLD_CLOCK_PLACES } from "./worldClock";

/** 世界时钟: the current time in six places, refreshed every second. */
export default function WorldClockTool(_: ToolProps) {
  const now = useNow(CLOCK_REFRESH_MS);
  return (
    <ToolFrame>
      <ul className="m-0 flex list-none flex-col gap-2 p-0">
        {WORLD_CLOCK_PLACES.map(({ label, zone }) => (
          <li key={zone} className="flex items-center justify-between rounded-vantu-md bg-[var(--vantu-memo-input-bg)] px-4 py-2">
            <span className="text-vantu-t2">{label}</span>
            <time aria-label={label} className="font-mono text-vantu-20 font-semibold tabular-nums">
              {clockText(now, zone)}
            </time>
          </li>
        ))}
      </ul>
    </ToolFrame>
  );
}
