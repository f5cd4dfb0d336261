// One due reminder: a system notification while the page holds the permission, else the toast.
// The toast also stands in when the notification is not shown after all: the browser's "error"
// event, or the shell's word that no notification service on the desktop took it.
import { showAuthToast } from "@/auth/authStore";
import { isDesktopShell } from "@/shell/bridge";
import { listen, shellEvents } from "@/shell/native/events";
import { stealWindowFocus } from "@/window/focusHelpers";

export const REMINDER_TITLE = "待办提醒";
// Marks the page's reminders among notifications that the shell reports as not shown.
const REMINDER_TAG = "vantu-todo-due:";

const toast = (line: string) => showAuthToast(`待办到期：${line}`);

export function remindOf(todoId: string, line: string): void {
  if (typeof Notification === "undefined" || Notification.permission !== "granted") {
    toast(line);
    return;
  }
  let notification: Notification;
  try {
    notification = new Notification(REMINDER_TITLE, { body: line, tag: REMINDER_TAG + todoId });
  } catch {
    toast(line);
    return;
  }
  notification.onerror = () => toast(line);
  // A click on the reminder brings the bar forward, and does nothing else.
  notification.onclick = () => void stealWindowFocus();
}

type UnshownNotification = { title?: unknown; body?: unknown; tag?: unknown };

/** Turns the reminders the desktop did not show into the toast; answers the function that stops. */
export function toastUnshownReminders(): () => void {
  if (!isDesktopShell()) return () => {};
  let listening = true;
  const stop = listen<UnshownNotification>(shellEvents.notificationFailed, (unshown) => {
    if (!listening || typeof unshown?.tag !== "string" || !unshown.tag.startsWith(REMINDER_TAG)) return;
    if (typeof unshown.body === "string") toast(unshown.body);
  }).catch(() => null);
  return () => {
    listening = false;
    void stop.then((unlisten) => unlisten?.());
  };
}
