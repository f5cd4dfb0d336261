import { useState } from "react";
import type { HolidayOverview } from "@/memo/workdayEngine";
import { TimeSection } from "@/memo/time/TimeSection";

const md = (ymd: string) => ymd.slice(5);

export function TimeTabHolidays({ overview }: { overview: HolidayOverview }) {
  const [listOpen, setListOpen] = useState(false);
  if (!overview.scheduleOfficial) {
    return (
      <TimeSection title="节假日">
        <p className="m-0">{overview.scheduleNote}</p>
      </TimeSection>
    );
  }
  const next = overview.nextHoliday;
  const transfers = overview.upcomingTransfers.slice(0, 3);
  return (
    <TimeSection title="节假日">
      {overview.todayLabel ? <p className="m-0">今天 {overview.todayLabel}</p> : null}
      {next ? (
        <p className="m-0">
          下一假 {next.name}
          {overview.daysUntilNext === 0 ? "（进行中）" : ` · 还有 ${overview.daysUntilNext} 天`} {md(next.start)}–{md(next.end)}
        </p>
      ) : (
        <p className="m-0">今年余下暂无法定假</p>
      )}
      {transfers.length > 0 ? (
        <p className="m-0">近期补班 {transfers.map((t) => `${md(t.date)}（${t.relatedHoliday}）`).join("、")}</p>
      ) : null}
      {overview.remainingHolidays.length > 0 ? (
        <>
          <button type="button" className="vantu-btn vantu-btn-text self-start" aria-expanded={listOpen} onClick={() => setListOpen((o) => !o)}>
            {listOpen ? "收起今年余假" : "今年余假"}
          </button>
          {listOpen ? (
            <ul aria-label="今年余假" className="m-0 flex list-none flex-col gap-1 p-0">
              {overview.remainingHolidays.map((h) => (
                <li key={h.start}>
                  {h.name} {md(h.start)}–{md(h.end)}
                </li>
              ))}
            </ul>
          ) : null}
        </>
      ) : null}
    </TimeSection>
  );
}
