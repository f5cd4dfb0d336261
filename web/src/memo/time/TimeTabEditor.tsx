import type { Dispatch, FormEvent, ReactNode, SetStateAction } from "react";
import { showAuthToast } from "@/auth/authStore";
import {
  CATEGORY_LABELS, normalizeCountdownRule, QUARTER_MODE_LABELS, RECURRENCE_LABELS, WEEKDAY_LABELS, type QuarterMode, type Recurrence,
} from "@/memo/countdownRules";
import { workStore } from "@/memo/work/workStore";
import { DateInput } from "@/shell/fields/DateInput";

export type EditorFields = {
  title: string;
  date: string;
  category: string;
  recurrence: Recurrence;
  weekday: number;
  day: number;
  month: number;
  quarterMode: QuarterMode;
  range: boolean;
  endDay: number;
  endWeekday: number;
};

export const initialEditorFields = (today: string): EditorFields => ({
  title: "",
  date: today,
  category: "personal",
  recurrence: "once",
  weekday: 1,
  day: 1,
  month: 1,
  quarterMode: "start",
  range: false,
  endDay: 5,
  endWeekday: 5,
});

const numbers = (from: number, to: number) => Array.from({ length: to - from + 1 }, (_, i) => from + i);
const DAYS = numbers(1, 31);
const MONTHS = numbers(1, 12);
const WEEKDAYS = numbers(1, 7);

/** Whether the recurrence as chosen can have a range of days. */
const hasRange = (f: EditorFields) => f.recurrence !== "once" && !(f.recurrence === "quarterly" && f.quarterMode !== "md");

function Chips<T extends string | number>(props: { label: string; options: readonly T[]; text: (value: T) => string; value: T; onPick: (value: T) => void }) {
  return (
    <div role="group" aria-label={props.label} className="flex flex-wrap gap-1">
      {props.options.map((option) => (
        <button
          key={option}
          type="button"
          aria-pressed={option === props.value}
          className={`vantu-chip vantu-chip-sm ${option === props.value ? "vantu-chip-active" : ""}`}
          onClick={() => props.onPick(option)}
        >
          {props.text(option)}
        </button>
      ))}
    </div>
  );
}

function Choice(props: { label: string; options: readonly number[]; text: (n: number) => string; value: number; onPick: (n: number) => void }) {
  return (
    <select aria-label={props.label} className="vantu-field w-auto px-2 py-1 text-vantu-t4" value={props.value} onChange={(e) => props.onPick(Number(e.target.value))}>
      {props.options.map((n) => (
        <option key={n} value={n}>
          {props.text(n)}
        </option>
      ))}
    </select>
  );
}

type EditorProps = {
  uid: string | null;
  today: string;
  fields: EditorFields;
  setFields: Dispatch<SetStateAction<EditorFields>>;
  onClose: () => void;
};

export function TimeTabEditor({ uid, today, fields: f, setFields, onClose }: EditorProps) {
  const set = (patch: Partial<EditorFields>) => setFields((old) => ({ ...old, ...patch }));
  const dayText = f.recurrence === "monthly" ? (n: number) => `${n} 号` : (n: number) => `${n} 日`;
  const endDayChoice = f.range ? (
    <>
      <span>~</span>
      <Choice label="结束日" options={DAYS} text={dayText} value={f.endDay} onPick={(endDay) => set({ endDay })} />
    </>
  ) : null;

  let ruleFields: ReactNode = null;
  if (f.recurrence === "once") {
    ruleFields = <DateInput required aria-label="日期" className="vantu-field w-[9.5rem] px-2 py-1 text-vantu-t4" value={f.date} onChange={(date) => set({ date })} />;
  } else if (f.recurrence === "weekly") {
    ruleFields = (
      <>
        <span>每周</span>
        <Chips label="开始星期" options={WEEKDAYS} text={(n) => WEEKDAY_LABELS[n]} value={f.weekday} onPick={(weekday) => set({ weekday })} />
        {f.range ? (
          <>
            <span>至</span>
            <Chips label="结束星期" options={WEEKDAYS} text={(n) => WEEKDAY_LABELS[n]} value={f.endWeekday} onPick={(endWeekday) => set({ endWeekday })} />
          </>
        ) : null}
      </>
    );
  } else if (f.recurrence === "monthly") {
    ruleFields = (
      <>
        <span>每月</span>
        <Choice label="开始日" options={DAYS} text={dayText} value={f.day} onPick={(day) => set({ day })} />
        {endDayChoice}
      </>
    );
  } else if (f.recurrence === "quarterly") {
    const modes = Object.keys(QUARTER_MODE_LABELS) as QuarterMode[];
    ruleFields = (
      <>
        <Chips
          label="季度方式"
          options={modes}
          text={(m) => QUARTER_MODE_LABELS[m]}
          value={f.quarterMode}
          onPick={(quarterMode) => set(quarterMode === "md" ? { quarterMode } : { quarterMode, range: false })}
        />
        {f.quarterMode === "md" ? (
          <>
            <Choice label="季内月份" options={[1, 2, 3]} text={(n) => `季内第 ${n} 月`} value={((f.month - 1) % 3) + 1} onPick={(month) => set({ month })} />
            <Choice label="开始日" options={DAYS} text={dayText} value={f.day} onPick={(day) => set({ day })} />
            {endDayChoice}
          </>
        ) : null}
      </>
    );
  } else {
    ruleFields = (
      <>
        <span>每年</span>
        <Choice label="月份" options={MONTHS} text={(n) => `${n} 月`} value={f.month} onPick={(month) => set({ month })} />
        <Choice label="开始日" options={DAYS} text={dayText} value={f.day} onPick={(day) => set({ day })} />
        {endDayChoice}
      </>
    );
  }

  const save = (event: FormEvent) => {
    event.preventDefault();
    if (!uid) {
      showAuthToast("登录后可添加提醒事件");
      return;
    }
    const title = f.title.trim();
    if (!title || (f.recurrence === "once" && !f.date)) return;
    const range = f.range && hasRange(f);
    const sameEnd = f.recurrence === "weekly" ? f.endWeekday === f.weekday : f.endDay === f.day;
    if (range && sameEnd) {
      showAuthToast("区间结束日需不同于开始");
      return;
    }
    const { rule, targetDate } = normalizeCountdownRule(
      f.recurrence,
      {
        date: f.date,
        weekday: f.weekday,
        endWeekday: range ? f.endWeekday : null,
        day: f.day,
        endDay: range ? f.endDay : null,
        month: f.month,
        quarterMode: f.quarterMode,
      },
      today,
    );
    workStore.getState().enqueueCreateCountdown({ uid, title, targetDate, category: f.category, recurrence: f.recurrence, rule });
    set({ title: "", range: false });
    onClose();
  };

  return (
    <form aria-label="添加提醒事件" className="flex flex-col gap-2" onSubmit={save} noValidate>
      <input type="text" required aria-label="名称" placeholder="名称，如 季度报税" className="vantu-field" value={f.title} onChange={(e) => set({ title: e.target.value })} />
      <Chips label="类别" options={Object.keys(CATEGORY_LABELS)} text={(c) => CATEGORY_LABELS[c]} value={f.category} onPick={(category) => set({ category })} />
      <Chips
        label="重复"
        options={Object.keys(RECURRENCE_LABELS) as Recurrence[]}
        text={(r) => RECURRENCE_LABELS[r]}
        value={f.recurrence}
        onPick={(recurrence) => set({ recurrence, range: false })}
      />
      <div className="flex flex-wrap items-center gap-2">{ruleFields}</div>
      {hasRange(f) ? (
        <label className="flex items-center gap-2">
          <input type="checkbox" role="switch" checked={f.range} onChange={(e) => set({ range: e.target.checked })} />
          {f.range ? "区间" : "改成区间"}
        </label>
      ) : null}
      <div className="flex gap-2">
        <button type="submit" className="vantu-btn vantu-btn-primary">
          保存
        </button>
        <button
          type="button"
          className="vantu-btn"
          onClick={() => {
            set({ range: false });
            onClose();
          }}
        >
          取消
        </button>
      </div>
    </form>
  );
}
