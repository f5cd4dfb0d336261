// A click on a due reminder on the desktop (see due_reminders.mjs) while another application is in
// front: the bar comes forward, and nothing opens in it.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { dueToday, startReminderDesk } from "./due_reminders.mjs";
import { appFixture } from "./fixture.mjs";
import { waitFor } from "./harness.mjs";
import { notificationServiceMissing } from "./notification_service.mjs";
import { secretServiceMissing } from "./secret_service.mjs";

describe("a click on a due reminder", { skip: secretServiceMissing() ?? notificationServiceMissing() ?? false }, () => {
  const app = appFixture();
  let desk;
  let reminder;

  app.setUp(async () => {
    desk = await startReminderDesk(app, [dueToday("memo-rent", "交房租")]);
    reminder = await desk.remindedAtStart();
  });

  test("brings the bar forward from behind another application and opens nothing", async () => {
    const { x, bar, service } = desk;
    const win = await bar.window();
    const other = await app.otherWindow("notification-other");
    x.activate(other.window);
    await waitFor(() => x.activeWindow() === other.window, { what: "the other window active" });
    await service.click(reminder.id);
    await waitFor(() => x.activeWindow() === win, { what: "the bar active after the click" });
    assert.equal(x.geometry(win).height, 76, "the bar alone: no panel opened");
    assert.deepEqual(await bar.query("section[aria-label]"), []);
  });
});
