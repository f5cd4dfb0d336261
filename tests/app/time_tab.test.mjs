// The notebook's time tab through the real bar: the fake cloud holds a weekly countdown whose
// stored date has passed and a once countdown dated today. Opening the tab rolls the weekly one
// forward exactly once, and a countdown added through the editor reaches the cloud.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { memoCloudState, memoFunctions } from "./cloud_memo.mjs";
import { appFixture } from "./fixture.mjs";
import { tempDir } from "./harness.mjs";
import { secretServiceMissing } from "./secret_service.mjs";
import { signInThroughPanel, startAccountServices } from "./sign_in_panel.mjs";

const EMAIL = "ada@example.com";
const UID = "user-ada";
const CODE = "123456";
const MEMO_BUTTON = 'button[aria-label^="正事"]';
const TITLE_FIELD = 'input[placeholder="名称，如 季度报税"]';

const pad2 = (n) => String(n).padStart(2, "0");
const ymd = (d) => `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
const daysFromToday = (n) => {
  const d = new Date();
  d.setDate(d.getDate() + n);
  return d;
};
const isoWeekday = (d) => d.getDay() || 7;

// The weekly countdown falls two days from today; its stored date is three weeks back.
const TODAY = ymd(new Date());
const NEXT = ymd(daysFromToday(2));
const WEEKDAY = isoWeekday(daysFromToday(2));
const STORED = ymd(daysFromToday(2 - 21));

describe("the time tab", { skip: secretServiceMissing() ?? false }, () => {
  const app = appFixture();
  let x;
  let auth;
  let cloud;
  let bar;
  const state = memoCloudState({
    countdowns: [
      { uid: UID, title: "周会", targetDate: STORED, category: "work", recurrence: "weekly", rule: { weekday: WEEKDAY, endWeekday: null } },
      { uid: UID, title: "今天的事", targetDate: TODAY, category: "personal", recurrence: "once", rule: { date: TODAY } },
    ],
  });
  const weeklyId = state.countdowns[0].id;
  const countdownCalls = (action) => cloud.requests.filter((r) => r.path === "/manageCountdowns" && r.json.action === action).map((r) => r.json);

  app.setUp(async () => {
    x = await app.display();
    ({ auth, cloud } = await startAccountServices(app, { email: EMAIL, uid: UID, code: CODE, functions: memoFunctions({ state }) }));
    const home = tempDir("vantu-home-");
    const keyring = await app.keyring({ home });
    bar = app.bar({ home, env: { ...auth.env, ...cloud.env, ...keyring.env } });
    await bar.ready();
    await bar.window();
  });

  test("signing in through the panel", async () => {
    await signInThroughPanel(bar, x, { email: EMAIL, code: CODE });
  });

  test("opening the tab shows today's countdown and rolls the weekly one forward once", async () => {
    // Opened at once after signing in: the end of the sign-in's profile wait must leave it open.
    await bar.clickOn(MEMO_BUTTON);
    await bar.element('section[aria-label="笔记本"]');
    // The empty composer has the focus, so the arrow keys move along the tabs.
    await bar.element("textarea[data-vantu-first-field]", (e) => e.focused);
    x.key("Right");
    await bar.element('button[role="tab"][aria-selected="true"]', (e) => e.text === "记事");
    x.key("Right");
    await bar.element('button[role="tab"][aria-selected="true"]', (e) => e.text === "时间");
    await bar.element('li[aria-label="今天的事"]', (e) => e.text.includes("就是今天"));
    await cloud.waitForCall("manageCountdowns", (p) => p.action === "update");
    await bar.element('li[aria-label="周会"]', (e) => e.text.includes(NEXT.slice(5)) && !e.text.includes("·待同步"));
    assert.equal(state.countdowns.find((c) => c.id === weeklyId).targetDate, NEXT);
    x.screenshot("time-tab-1-rolled.png");
  });

  test("a countdown added through the editor arrives with its payload", async () => {
    await bar.clickOn("button", (e) => e.text === "添加提醒事件");
    await bar.clickOn(TITLE_FIELD);
    await bar.element(TITLE_FIELD, (e) => e.focused);
    x.type("pay rent");
    await bar.element(TITLE_FIELD, (e) => e.value === "pay rent");
    // The editor's buttons sit below the window's edge; Enter in the title field saves.
    x.key("Return");
    await cloud.waitForCall("manageCountdowns", (p) => p.action === "create");
    assert.deepEqual(countdownCalls("create"), [
      { action: "create", uid: UID, title: "pay rent", targetDate: TODAY, category: "personal", recurrence: "once", rule: { date: TODAY }, notes: "" },
    ]);
    await bar.element('li[aria-label="pay rent"]', (e) => e.text.includes("就是今天") && !e.text.includes("·待同步"));
    // The creation went out after the roll-forward: had a second one been queued, it would have gone first.
    assert.deepEqual(countdownCalls("update"), [{ action: "update", uid: UID, id: weeklyId, targetDate: NEXT }]);
    assert.deepEqual(cloud.problems, []);
    x.screenshot("time-tab-2-added.png");
  });
});
