// The memo panel's time tab: today, holidays, countdown reminders, due to-dos, the workday
// calculator, the world clock and the week. Its dates are fixed when it mounts.
import { useEffect, useLayoutEffect, useState } from "react";
import { showAuthToast, useAuthStore } from "@/auth/authStore";
import { todayInfo } from "@/memo/dateUtils";
import { holidayOverview, weekQuarterInfo } from "@/memo/workdayEngine";
import { workStore } from "@/memo/work/workStore";
import { networkErrorText } from "@/shell/commandErrors";
import { focusFirstField } from "@/window/focusHelpers";
import { TimeTabCalculator } from "@/memo/time/TimeTabCalculator";
import { TimeTabCountdowns } from "@/memo/time/TimeTabCountdowns";
import { TimeTabHolidays } from "@/memo/time/TimeTabHolidays";
import { TimeTabToday } from "@/memo/time/TimeTabToday";
import { TimeTabTodos } from "@/memo/time/TimeTabTodos";
import { TimeTabWeek } from "@/memo/time/TimeTabWeek";
import { TimeTabWorldClock } from "@/memo/time/TimeTabWorldClock";

const FOCUS_DELAY_MS = 80;

export type TimeLoading = { countdowns: boolean; todos: boolean };

/**
 * Shows what is stored for the user at once, sends queued changes and reads countdowns and
 * to-dos side by side. A failed read is shown only when nothing of its kind was stored.
 */
function useTimeLoad(uid: string | null): TimeLoading {
  const [loading, setLoading] = useState<TimeLoading>({ countdowns: false, todos: false });
  useLayoutEffect(() => {
    if (!uid) return;
    let live = true;
    const store = workStore.getState();
    const had = store.hydrate(uid);
    setLoading({ countdowns: !had.hadCountdowns, todos: !had.hadMemos });
    void store.flushOutbox();
    const settle = (read: Promise<void>, cached: boolean, kind: keyof TimeLoading) => {
      read
        .catch(() => {
          if (!cached && live) showAuthToast(networkErrorText);
        })
        .finally(() => {
          if (live) setLoading((l) => ({ ...l, [kind]: false }));
        });
    };
    settle(store.syncCountdowns(uid), had.hadCountdowns, "countdowns");
    settle(store.syncMemos(uid, "todo"), had.hadMemos, "todos");
    return () => {
      live = false;
    };
  }, [uid]);
  return loading;
}

function fixedAtMount() {
  const now = new Date();
  const info = todayInfo(now);
  return { info, overview: holidayOverview(info.solarDate), week: weekQuarterInfo(now) };
}

export type TimeTabProps = { onGoTodo?: () => void };

export default function TimeTab({ onGoTodo }: TimeTabProps) {
  const uid = useAuthStore((s) => s.user?.uid ?? null);
  const [{ info, overview, week }] = useState(fixedAtMount);
  const [search, setSearch] = useState("");
  const loading = useTimeLoad(uid);
  const today = info.solarDate;
  // The panel focuses the first field 80 ms after a tab change; this tab may arrive later.
  useEffect(() => {
    const timer = setTimeout(focusFirstField, FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);
  return (
    <div data-memo-tab="calendar" className="flex flex-col gap-3 px-4 pb-4">
      <TimeTabToday info={info} search={search} onSearch={setSearch} />
      <TimeTabHolidays overview={overview} />
      <TimeTabCountdowns uid={uid} today={today} search={search} loading={loading.countdowns} />
      <TimeTabTodos uid={uid} today={today} search={search} loading={loading.todos} onGoTodo={onGoTodo} />
      <TimeTabCalculator today={today} official={overview.scheduleOfficial} />
      <TimeTabWorldClock />
      <TimeTabWeek week={week} />
    </div>
  );
}
