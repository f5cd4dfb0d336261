// Due reminders on the desktop (see due_reminders.mjs): a to-do due today reaches the
// notification service once a day as "待办提醒" with its first line; with no service on the bus
// the reminder is the page's toast instead. A click on a reminder: due_notification_click.
//
// Some steps wait for the bar's minute check.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { MEMO_BUTTON, dueToday, startReminderDesk } from "./due_reminders.mjs";
import { appFixture } from "./fixture.mjs";
import { PATIENCE_MS } from "./harness.mjs";
import { notificationServiceMissing } from "./notification_service.mjs";
import { secretServiceMissing } from "./secret_service.mjs";

// The minute check plus the start-up sync before it, on a machine with every core busy.
const NEXT_CHECK_MS = 60000 + PATIENCE_MS;

// In order, one day of one user: each test goes on from the bar, the to-dos and the
// notifications the one before it left (node:test runs a block's tests one after another).
describe("due reminders as desktop notifications, in order", { concurrency: 1, skip: secretServiceMissing() ?? notificationServiceMissing() ?? false }, () => {
  const app = appFixture();
  let desk;

  app.setUp(async () => {
    desk = await startReminderDesk(app, [dueToday("memo-rent", "交房租\n转账给房东")]);
  });

  // The reminder toasts every launch so far has shown.
  const toasts = () =>
    desk.runs.flatMap((run) => run.matching("[test-hook] live 待办到期：")).map((line) => line.slice(line.indexOf("待办到期：")));

  test("a to-do due today is one notification with its first line, and no toast", async () => {
    const shown = await desk.remindedAtStart();
    assert.deepEqual(
      { app: shown.app, summary: shown.summary, body: shown.body, actions: shown.actions },
      { app: "Vantu", summary: "待办提醒", body: "交房租", actions: ["default", "打开"] },
    );
    assert.deepEqual(toasts(), []);
  });

  test("after a restart the same day only a newly due to-do is notified", async () => {
    desk.addDue("memo-gas", "缴燃气费");
    await desk.restart();
    // The start-up sync brings the new one in; the next minute check reminds it, and only it.
    await desk.service.waitForNotifies(2, { timeout: NEXT_CHECK_MS });
    await desk.bar.element(MEMO_BUTTON, (e) => e.label === "正事，2 条待办到期");
    assert.deepEqual(
      desk.service.notifies().map((n) => [n.summary, n.body]),
      [
        ["待办提醒", "交房租"],
        ["待办提醒", "缴燃气费"],
      ],
    );
    assert.deepEqual(toasts(), []);
    assert.deepEqual(desk.bar.matching("[notification]"), []);
  });

  test("with no notification service on the bus the reminder is the toast", async () => {
    await desk.service.stop();
    desk.addDue("memo-water", "交水费\n月底前");
    await desk.restart();
    await desk.bar.waitForLines("[test-hook] live 待办到期：交水费", { timeout: NEXT_CHECK_MS });
    await desk.bar.waitForLines("[notification] 未能显示: ");
    assert.deepEqual(toasts(), ["待办到期：交水费"]);
    assert.equal(desk.service.notifies().length, 2);
  });
});
