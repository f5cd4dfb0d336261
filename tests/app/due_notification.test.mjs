// Due reminders on the desktop: the real bar signed in through its panel, a fake cloud holding the
// user's to-dos, and a recording notification service of our own on the private session bus. A
// to-do due today reaches the service once a day as "待办提醒" with its first line; a click on it
// brings the bar forward; with no service on the bus the reminder is the page's toast instead.
//
// The bar checks for due to-dos when it starts and once a minute; a to-do that only the start-up
// sync brings in is reminded at the minute check, so some steps wait for it.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { memoCloudState, memoFunctions } from "./cloud_memo.mjs";
import { startFakeAuth } from "./fake_auth.mjs";
import { startFakeCloud } from "./fake_cloud.mjs";
import { PATIENCE_MS, launchBar, removeTempDirs, startDisplay, startOtherWindow, tempDir, waitFor } from "./harness.mjs";
import { notificationServiceMissing, startNotificationService } from "./notification_service.mjs";
import { secretServiceMissing, startSecretService } from "./secret_service.mjs";
import { ACCOUNT_BUTTON, signInThroughPanel } from "./sign_in_panel.mjs";

const EMAIL = "ada@example.com";
const UID = "user-ada";
const CODE = "123456";
const MEMO_BUTTON = 'button[aria-label^="正事"]';
// The minute check plus the start-up sync before it, on a machine with every core busy.
const NEXT_CHECK_MS = 60000 + PATIENCE_MS;

const pad2 = (n) => String(n).padStart(2, "0");
const today = () => {
  const d = new Date();
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
};

describe("due reminders as desktop notifications", { skip: secretServiceMissing() ?? notificationServiceMissing() ?? false }, () => {
  let x;
  let auth;
  let cloud;
  let keyring;
  let service;
  let home;
  let singletonDir;
  let bar;
  const runs = [];
  const state = memoCloudState({
    memos: [{ id: "memo-rent", uid: UID, content: "交房租\n转账给房东", intentType: "todo", dueDate: today() }],
  });

  /** Adds an open to-do due today to the cloud. */
  const dueInCloud = (id, content) =>
    state.memos.push({ ...structuredClone(state.memos[0]), id, content, createdAt: state.now() });
  // The reminder toasts every launch so far has shown.
  const toasts = () =>
    runs.flatMap((run) => run.matching("[test-hook] live 待办到期：")).map((line) => line.slice(line.indexOf("待办到期：")));

  before(async () => {
    x = await startDisplay();
    auth = await startFakeAuth({ users: [{ email: EMAIL, sub: UID }], code: CODE });
    cloud = await startFakeCloud({
      profiles: { [UID]: { email: EMAIL, selectedOccupations: ["developer"] } },
      functions: memoFunctions({ state }),
    });
    home = tempDir("vantu-home-");
    singletonDir = tempDir();
    keyring = await startSecretService({ home });
    service = await startNotificationService({ env: keyring.env });
  });

  after(async () => {
    await bar?.stop();
    await service?.stop();
    await keyring?.stop();
    await auth?.stop();
    await cloud?.stop();
    await x?.stop();
    removeTempDirs();
  });

  async function start() {
    bar = launchBar({ display: x.display, singletonDir, home, env: { ...auth.env, ...cloud.env, ...keyring.env } });
    runs.push(bar);
    await bar.ready();
    await bar.window();
  }

  async function restart() {
    await bar.stop();
    await start();
    await bar.element(ACCOUNT_BUTTON, (e) => e.label === "账户");
  }

  test("a to-do due today is one notification with its first line, and no toast", async () => {
    await start();
    await signInThroughPanel(bar, x, { email: EMAIL, code: CODE });
    // The sign-in's sync has the to-do in the bar's list; a restart reminds it at once (unless
    // the minute check just before it did: once either way).
    await bar.element(MEMO_BUTTON, (e) => e.label === "正事，1 条待办到期");
    await restart();
    const [shown] = await service.waitForNotifies(1);
    assert.deepEqual(
      { app: shown.app, summary: shown.summary, body: shown.body, actions: shown.actions },
      { app: "Vantu", summary: "待办提醒", body: "交房租", actions: ["default", "打开"] },
    );
    assert.deepEqual(toasts(), []);
  });

  test("after a restart the same day only a newly due to-do is notified", async () => {
    dueInCloud("memo-gas", "缴燃气费");
    await restart();
    // The start-up sync brings the new one in; the next minute check reminds it, and only it.
    await service.waitForNotifies(2, { timeout: NEXT_CHECK_MS });
    await bar.element(MEMO_BUTTON, (e) => e.label === "正事，2 条待办到期");
    assert.deepEqual(
      service.notifies().map((n) => [n.summary, n.body]),
      [
        ["待办提醒", "交房租"],
        ["待办提醒", "缴燃气费"],
      ],
    );
    assert.deepEqual(toasts(), []);
    assert.deepEqual(bar.matching("[notification]"), []);
  });

  test("a click on the notification brings the bar forward and opens nothing", async () => {
    const win = await bar.window();
    const other = await startOtherWindow(x.display, "notification-other");
    try {
      x.activate(other.window);
      await waitFor(() => x.activeWindow() === other.window, { what: "the other window active" });
      await service.click(service.notifies().at(-1).id);
      await waitFor(() => x.activeWindow() === win, { what: "the bar active after the click" });
      assert.equal(x.geometry(win).height, 76, "the bar alone: no panel opened");
      assert.deepEqual(await bar.query("section[aria-label]"), []);
    } finally {
      await other.stop();
    }
  });

  test("with no notification service on the bus the reminder is the toast", async () => {
    await service.stop();
    dueInCloud("memo-water", "交水费\n月底前");
    await restart();
    await bar.waitForLines("[test-hook] live 待办到期：交水费", { timeout: NEXT_CHECK_MS });
    await bar.waitForLines("[notification] 未能显示: ");
    assert.deepEqual(toasts(), ["待办到期：交水费"]);
    assert.equal(service.notifies().length, 2);
  });
});
