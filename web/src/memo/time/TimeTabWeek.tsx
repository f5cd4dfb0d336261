import type { WeekQuarterInfo } from "@/memo/workdayEngine";
import { TimeSection } from "@/memo/time/TimeSection";

export function TimeTabWeek({ week }: { week: WeekQuarterInfo }) {
  const percent = Math.min(100, Math.round(week.quarterProgress * 100));
  return (
    <TimeSection title="本周 / 本季" collapsible defaultOpen={false}>
      <p className="m-0">
        ISO 第 {week.isoWeek} 周 <span className="text-vantu-memo-ink-muted">（{week.isoYear}）</span>
      </p>
      <p className="m-0">
        第 {week.quarter} 季度 · 已过 {week.dayOfQuarter} / {week.daysInQuarter} 天
      </p>
      <div role="progressbar" aria-label="本季进度" aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent} className="h-1.5 w-full overflow-hidden rounded bg-black/10">
        <div className="h-full bg-vantu-primary" style={{ width: `${percent}%` }} />
      </div>
    </TimeSection>
  );
}
