import { useEffect, useState } from "react";
import { readRemindedIds, reminderText, todayYmd, todosDueToday, workStore, writeRemindedIds } from "@/memo";
import { remindOf, toastUnshownReminders } from "@/shell/bar/dueNotification";

const CHECK_EVERY_MS = 60_000;

/** Reminds each to-do due today once per day (across restarts). */
export function remindDueTodos(today: string = todayYmd()): void {
  const due = todosDueToday(workStore.getState(), today);
  if (due.length === 0) return;
  const reminded = readRemindedIds(today);
  let remindedAny = false;
  for (const todo of due) {
    if (reminded.has(todo.id)) continue;
    remindOf(todo.id, reminderText(todo.content));
    reminded.add(todo.id);
    remindedAny = true;
  }
  if (remindedAny) writeRemindedIds(today, reminded);
}

/**
 * While a user is signed in: load their to-dos, then check for due ones now and every minute.
 * Answers the day of the last check, so the badge counts against the new day after midnight.
 */
export function useDueReminder(uid: string | null): string {
  const [today, setToday] = useState(todayYmd);
  useEffect(() => {
    if (!uid) return;
    const stopToasting = toastUnshownReminders();
    const work = workStore.getState();
    work.hydrate(uid);
    work.syncMemos(uid, "todo").catch(() => {});
    const check = () => {
      const day = todayYmd();
      setToday(day);
      remindDueTodos(day);
    };
    check();
    const timer = setInterval(check, CHECK_EVERY_MS);
    return () => {
      clearInterval(timer);
      stopToasting();
    };
  }, [uid]);
  return today;
}
