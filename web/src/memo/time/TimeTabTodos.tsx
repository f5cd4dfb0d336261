import { useMemo } from "react";
import { addDaysYmd, daysBetween, parseStrictYmd } from "@/memo/calendarDays";
import type { Memo } from "@/memo/memoCommands";
import { PendingBadge, usePending } from "@/memo/panel/PendingBadge";
import { workStore } from "@/memo/work/workStore";
import { PanelEmpty, PanelLoading } from "@/shell/chrome";
import { TimeSection } from "@/memo/time/TimeSection";

const DUE_WINDOW_DAYS = 3;

/** Open to-dos due from today to three days later, by due date; a due date that is no date is left out. */
export function dueSoon(todos: readonly Memo[], today: string): Memo[] {
  const last = addDaysYmd(today, DUE_WINDOW_DAYS);
  return todos
    .filter((t) => !t.isDone && typeof t.dueDate === "string" && parseStrictYmd(t.dueDate) && t.dueDate >= today && t.dueDate <= last)
    .sort((a, b) => String(a.dueDate).localeCompare(String(b.dueDate)));
}

function dueText(dueDate: string, today: string): string {
  const days = daysBetween(today, dueDate);
  const when = days === 0 ? "今天到期" : days === 1 ? "明天到期" : `${days} 天后到期`;
  return `${dueDate.slice(5)} · ${when}`;
}

type TodosProps = { uid: string | null; today: string; search: string; loading: boolean; onGoTodo?: () => void };

export function TimeTabTodos({ uid, today, search, loading, onGoTodo }: TodosProps) {
  const todos = workStore((s) => s.memosTodo);
  const pending = usePending();
  const due = useMemo(() => dueSoon(todos, today), [todos, today]);
  const query = search.trim().toLowerCase();
  const shown = query ? due.filter((t) => String(t.content ?? "").toLowerCase().includes(query)) : due;

  let body;
  if (!uid) body = <PanelEmpty reason="登录后就能看到今天和近 3 天到期的待办" />;
  else if (loading) body = <PanelLoading />;
  else if (due.length === 0) body = <PanelEmpty reason="近 3 天没有到期待办" actionLabel={onGoTodo ? "去待办设置到期日" : undefined} onAction={onGoTodo} />;
  else if (shown.length === 0) body = <p className="m-0">没有找到这条待办，换个词试试</p>;
  else {
    body = (
      <ul aria-label="到期待办" className="m-0 flex list-none flex-col gap-2 p-0">
        {shown.map((t) => (
          <li key={t.id} className="flex items-start gap-2">
            <button
              type="button"
              aria-label="标为已完成"
              className="mt-0.5 h-4 w-4 shrink-0 rounded-full border border-vantu-memo-ink-muted bg-transparent p-0"
              onClick={() => workStore.getState().enqueueUpdateMemo(uid, "todo", t.id, { isDone: true })}
            />
            <div className="flex min-w-0 flex-col">
              <span className="flex flex-wrap items-baseline gap-x-1 break-words">
                <span>{String(t.content ?? "")}</span>
                <PendingBadge show={pending(t.id)} />
              </span>
              <span className="text-vantu-memo-ink-muted">{dueText(String(t.dueDate), today)}</span>
            </div>
          </li>
        ))}
      </ul>
    );
  }
  return <TimeSection title="待办提醒">{body}</TimeSection>;
}
