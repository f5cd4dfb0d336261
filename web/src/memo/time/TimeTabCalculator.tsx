import { useState, type ReactNode } from "react";
import { addWorkdays, workdaysBetween, workdaysUntil } from "@/memo/workdayEngine";
import { TimeSection } from "@/memo/time/TimeSection";
import { DateInput } from "@/shell/fields/DateInput";

/** The row's own text when its dates cannot be counted, rather than stopping the tab. */
function answer(compute: () => string, fallback: string): string {
  try {
    return compute();
  } catch {
    return fallback;
  }
}

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div role="group" aria-label={label} className="flex flex-col gap-1">
      <span>{label}</span>
      <div className="flex flex-wrap items-center gap-2">{children}</div>
    </div>
  );
}

const fieldClass = "vantu-field w-[9.5rem] px-2 py-1 text-vantu-t4";

export function TimeTabCalculator({ today, official }: { today: string; official: boolean }) {
  const [target, setTarget] = useState("");
  const [start, setStart] = useState(today);
  const [count, setCount] = useState("5");
  const [rangeStart, setRangeStart] = useState(today);
  const [rangeEnd, setRangeEnd] = useState("");
  const [result, setResult] = useState<string | null>(null);

  const untilTarget = () => {
    if (!target) return setResult("请选择目标日");
    setResult(
      answer(() => {
        const n = workdaysUntil(today, target);
        return n === 0 && target === today ? "目标就是今天" : `工作日约 ${n} 天`;
      }, "请选择目标日"),
    );
  };
  const pushForward = () => {
    setResult(
      answer(() => {
        const day = addWorkdays(start || today, Number(count));
        return day ? `落在 ${day}` : "请输入正整数 N";
      }, "请输入正整数 N"),
    );
  };
  const between = () => {
    if (!rangeStart || !rangeEnd) return setResult("请选起止日");
    setResult(answer(() => `区间工作日 ${workdaysBetween(rangeStart, rangeEnd)} 天`, "请选起止日"));
  };

  return (
    <TimeSection title="工作日计算" collapsible defaultOpen={false}>
      {official ? null : <p className="m-0 text-vantu-memo-ink-muted">当前年法定安排未收录，工作日仅按周一至周五估算</p>}
      <Row label="距某天还有几个工作日">
        <DateInput aria-label="目标日" className={fieldClass} value={target} onChange={setTarget} />
        <button type="button" className="vantu-btn" onClick={untilTarget}>
          计算
        </button>
      </Row>
      <Row label="从某天往后推 N 个工作日">
        <DateInput aria-label="起始日" className={fieldClass} value={start} onChange={setStart} />
        <input type="number" min={1} aria-label="工作日数" className="vantu-field w-16 px-2 py-1 text-vantu-t4" value={count} onChange={(e) => setCount(e.target.value)} />
        <button type="button" className="vantu-btn" onClick={pushForward}>
          推算
        </button>
      </Row>
      <Row label="两日之间几个工作日">
        <DateInput aria-label="区间开始" className={fieldClass} value={rangeStart} onChange={setRangeStart} />
        <DateInput aria-label="区间结束" className={fieldClass} value={rangeEnd} onChange={setRangeEnd} />
        <button type="button" className="vantu-btn" onClick={between}>
          区间
        </button>
      </Row>
      {result !== null ? (
        <p role="status" aria-label="计算结果" className="m-0 font-medium">
          {result}
        </p>
      ) : null}
    </TimeSection>
  );
}
