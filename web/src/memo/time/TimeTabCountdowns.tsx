import { useEffect, useMemo, useRef, useState } from "react";
import { CATEGORY_LABELS, nextOccurrence, readCountdownRule, type CountdownRule, type Occurrence } from "@/memo/countdownRules";
import type { CalendarCountdown } from "@/memo/memoCommands";
import { PendingBadge, usePending } from "@/memo/panel/PendingBadge";
import { isTmpId } from "@/memo/work/tmpId";
import { workStore } from "@/memo/work/workStore";
import { PanelEmpty, PanelLoading } from "@/shell/chrome";
import { countdownStatusText, monthDay } from "@/memo/time/countdownStatus";
import { TimeSection } from "@/memo/time/TimeSection";
import { initialEditorFields, TimeTabEditor, type EditorFields } from "@/memo/time/TimeTabEditor";

type Entry = { countdown: CalendarCountdown; rule: CountdownRule; occurrence: Occurrence };

/** Every countdown with its occurrence for today, by date; records of any shape are read as text. */
function entriesOf(countdowns: readonly CalendarCountdown[], today: string): Entry[] {
  return countdowns
    .map((countdown) => {
      const targetDate = String(countdown.targetDate ?? "");
      const recurrence = String(countdown.recurrence ?? "");
      const rule = readCountdownRule(targetDate, recurrence, countdown.rule);
      return { countdown, rule, occurrence: nextOccurrence(recurrence, rule, today, targetDate) };
    })
    .sort((a, b) => (a.occurrence.remindYmd < b.occurrence.remindYmd ? -1 : a.occurrence.remindYmd > b.occurrence.remindYmd ? 1 : 0));
}

/**
 * Keeps each repeating countdown's stored date on its next occurrence: at most once per countdown
 * while the tab is open, never before the cloud has created it, and never for one whose
 * occurrence has nothing to be computed from.
 */
function useRollForward(uid: string | null, entries: readonly Entry[]): void {
  const rolled = useRef(new Set<string>());
  useEffect(() => {
    if (!uid) return;
    for (const { countdown, rule, occurrence } of entries) {
      const id = countdown.id;
      if (countdown.recurrence === "once" || isTmpId(id) || rolled.current.has(id)) continue;
      if (Object.keys(rule).length === 0 || countdown.targetDate === occurrence.remindYmd) continue;
      rolled.current.add(id);
      workStore.getState().enqueueUpdateCountdown(uid, id, { targetDate: occurrence.remindYmd });
    }
  }, [uid, entries]);
}

function matches(countdown: CalendarCountdown, search: string): boolean {
  const query = search.trim().toLowerCase();
  if (!query) return true;
  const label = CATEGORY_LABELS[String(countdown.category)] ?? "";
  return String(countdown.title ?? "").toLowerCase().includes(query) || (label !== "" && label.includes(search.trim()));
}

function CountdownRow({ entry, today, pending, onDelete }: { entry: Entry; today: string; pending: boolean; onDelete: () => void }) {
  const { countdown, occurrence } = entry;
  const label = CATEGORY_LABELS[String(countdown.category)];
  const status = countdownStatusText(occurrence.remindYmd, occurrence.endYmd, today, String(countdown.recurrence));
  return (
    <li aria-label={String(countdown.title ?? "")} className="flex items-start gap-2">
      <div className="flex min-w-0 flex-1 flex-col">
        <span className="flex flex-wrap items-baseline gap-x-1 break-words">
          <span>{String(countdown.title ?? "")}</span>
          <PendingBadge show={pending} />
          <small className="text-vantu-memo-ink-muted">{label ? `${label} · ${occurrence.ruleLabel}` : occurrence.ruleLabel}</small>
        </span>
        <span className="text-vantu-memo-ink-muted">
          {monthDay(occurrence.remindYmd)}
          {occurrence.endYmd ? `–${monthDay(occurrence.endYmd)}` : ""} · {status}
        </span>
      </div>
      <button type="button" className="vantu-btn vantu-btn-text" onClick={onDelete}>
        删除
      </button>
    </li>
  );
}

type CountdownsProps = { uid: string | null; today: string; search: string; loading: boolean };

export function TimeTabCountdowns({ uid, today, search, loading }: CountdownsProps) {
  const countdowns = workStore((s) => s.countdowns);
  const pending = usePending();
  const entries = useMemo(() => entriesOf(countdowns, today), [countdowns, today]);
  const [editorOpen, setEditorOpen] = useState(false);
  const [fields, setFields] = useState<EditorFields>(() => initialEditorFields(today));
  useRollForward(uid, entries);

  if (!uid) {
    return (
      <TimeSection title="提醒事件">
        <PanelEmpty reason="登录后就能添加提醒事件" />
      </TimeSection>
    );
  }
  if (loading) {
    return (
      <TimeSection title="提醒事件">
        <PanelLoading />
      </TimeSection>
    );
  }
  const shown = entries.filter((e) => matches(e.countdown, search));
  let list;
  if (entries.length === 0) {
    list = <PanelEmpty reason="还没有提醒事件。报税、发薪、合同到期都可以加一条。" actionLabel="添加一条" onAction={() => setEditorOpen(true)} />;
  } else if (shown.length === 0) {
    list = <p className="m-0">没有找到这条提醒，换个词试试</p>;
  } else {
    list = (
      <ul aria-label="提醒事件列表" className="m-0 flex list-none flex-col gap-2 p-0">
        {shown.map((entry) => (
          <CountdownRow
            key={entry.countdown.id}
            entry={entry}
            today={today}
            pending={pending(entry.countdown.id)}
            onDelete={() => workStore.getState().enqueueDeleteCountdown(uid, entry.countdown.id)}
          />
        ))}
      </ul>
    );
  }
  return (
    <TimeSection title="提醒事件">
      {list}
      {editorOpen ? (
        <TimeTabEditor uid={uid} today={today} fields={fields} setFields={setFields} onClose={() => setEditorOpen(false)} />
      ) : (
        <button type="button" className="vantu-btn self-start" onClick={() => setEditorOpen(true)}>
          添加提醒事件
        </button>
      )}
    </TimeSection>
  );
}
