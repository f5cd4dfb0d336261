import type { DayInfo } from "@/memo/dateUtils";
import { TimeSection } from "@/memo/time/TimeSection";

function solarTermLine(info: DayInfo): string | null {
  if (info.jieQi) return `节气 ${info.jieQi}`;
  if (info.nextJieQi && info.nextJieQiDate) return `下一节气 ${info.nextJieQi}（${info.nextJieQiDate.slice(5)}）`;
  return null;
}

type TodayProps = { info: DayInfo; search: string; onSearch: (text: string) => void };

export function TimeTabToday({ info, search, onSearch }: TodayProps) {
  const term = solarTermLine(info);
  return (
    <TimeSection title="今天">
      <p className="m-0 text-vantu-t2 font-medium">
        {info.solarDate} {info.weekdayText}
      </p>
      <p className="m-0">农历 {info.lunarText}</p>
      {term ? <p className="m-0">{term}</p> : null}
      <input
        type="search"
        placeholder="查找提醒或待办"
        aria-label="查找提醒或待办"
        data-vantu-first-field
        className="vantu-field"
        value={search}
        onChange={(e) => onSearch(e.target.value)}
      />
    </TimeSection>
  );
}
