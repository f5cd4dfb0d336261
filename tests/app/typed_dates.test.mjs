// Dates typed on the keyboard in the real bar: a click into a date field and typed digits give the
// day they name, exactly as a day picked in the web view's calendar does. A to-do's due date typed
// in the composer and in its row reaches the fake cloud; the calendar still picks a day; one
// tool's date field computes with a typed day.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { calendarArea, closeCalendar, markedDay, middleOnScreen, pixels } from "./calendar_picker.mjs";
import { memoCloudState, memoFunctions } from "./cloud_memo.mjs";
import { appFixture } from "./fixture.mjs";
import { openToolsPanel, tempDir, waitFor } from "./harness.mjs";
import { secretServiceMissing } from "./secret_service.mjs";
import { signInThroughPanel, startAccountServices } from "./sign_in_panel.mjs";

const EMAIL = "ada@example.com";
const UID = "user-ada";
const CODE = "123456";
const MEMO_BUTTON = 'button[aria-label^="正事"]';
const NOTEBOOK = 'section[aria-label="笔记本"]';
const COMPOSER = "textarea[data-vantu-first-field]";
const DUE = 'input[aria-label="到期日"]';
const TODO_FIELDS = 'textarea[aria-label="待办内容"]';

const pad2 = (n) => String(n).padStart(2, "0");
const localToday = () => {
  const d = new Date();
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
};

// In order: each test goes on from the notebook the one before it left, its to-dos and their
// dates (node:test runs a block's tests one after another).
describe("dates typed on the keyboard, in order", { concurrency: 1, skip: secretServiceMissing() ?? false }, () => {
  const app = appFixture();
  let x;
  let cloud;
  let bar;
  const state = memoCloudState();

  app.setUp(async () => {
    x = await app.display();
    let auth;
    ({ auth, cloud } = await startAccountServices(app, { email: EMAIL, uid: UID, code: CODE, functions: memoFunctions({ state }) }));
    const home = tempDir("vantu-home-");
    const keyring = await app.keyring({ home });
    bar = app.bar({ home, env: { ...auth.env, ...cloud.env, ...keyring.env } });
    await bar.ready();
    await signInThroughPanel(bar, x, { email: EMAIL, code: CODE });
  });

  const todoTexts = async () => (await bar.query(TODO_FIELDS)).map((e) => e.value);

  /** Writes a to-do in the composer, then clicks into the date field as a user would. */
  async function writeTodo(text) {
    await bar.clickOn(COMPOSER);
    await bar.element(COMPOSER, (e) => e.focused);
    x.type(text);
    await bar.element(COMPOSER, (e) => e.value === text);
  }

  async function saveTodo(text) {
    await bar.clickOn("button", (e) => e.text === "保存");
    await waitFor(async () => (await todoTexts()).includes(text), { what: `the to-do ${text} in the list` });
    return cloud.waitForCall("createMemo", (p) => p.content === text);
  }

  test("a due date typed into the composer's field goes to the cloud with the to-do", async () => {
    await bar.clickOn(MEMO_BUTTON);
    await bar.element(NOTEBOOK);
    await writeTodo("pay rent");
    await bar.clickOn(DUE);
    await bar.element(DUE, (e) => e.focused);
    x.type("2026-03-20");
    await bar.element(DUE, (e) => e.value === "2026-03-20");
    x.screenshot("typed-dates-1-composer.png", { window: await bar.window() });

    const created = await saveTodo("pay rent");
    assert.deepEqual(created, { uid: UID, content: "pay rent", intentType: "todo", dueDate: "2026-03-20" });
    await bar.element("button", (e) => e.text === "03-20");
    // Saving empties the date field with the text.
    await bar.element(DUE, (e) => e.value === "");
    assert.deepEqual(cloud.problems, []);
  });

  test("a due date typed into a to-do's row, in another way of writing it, goes to the cloud", async () => {
    await bar.clickOn("button", (e) => e.text === "03-20");
    // The row's field opens with the focus and the day it had.
    const row = await bar.element(DUE, (e) => e.focused && e.value === "2026-03-20");
    assert.ok(row);
    x.key("ctrl+a");
    x.type("2026/4/1");
    await bar.element(DUE, (e) => e.focused && e.value === "2026/4/1");
    x.key("Return");
    const updated = await cloud.waitForCall("updateMemo", (p) => p.dueDate === "2026-04-01");
    assert.equal(updated.uid, UID);
    await bar.element("button", (e) => e.text === "04-01");
    assert.deepEqual(
      state.memos.filter((m) => m.content === "pay rent").map((m) => m.dueDate),
      ["2026-04-01"],
    );
    assert.deepEqual(cloud.problems, []);
  });

  test("a day picked in the calendar still counts", async () => {
    await writeTodo("water plants");
    const win = await bar.window();
    const field = await bar.element(DUE);
    const { area, onScreen } = calendarArea(x.geometry(win), field);
    const before = pixels(x.screenshot("typed-dates-2-before-calendar.png"), area);
    const calendarDay = () => markedDay(x.screenshot("typed-dates-3-calendar.png"), before, area, onScreen);
    await bar.clickOn('button[aria-label="打开日历"]');
    const day = await waitFor(calendarDay, { what: "the calendar with today marked" });
    x.click(day.x, day.y);
    await bar.element(DUE, (e) => e.value === localToday());
    // Once the calendar is closed, 保存 saves.
    await closeCalendar(x, middleOnScreen(x.geometry(win), await bar.element(COMPOSER)), calendarDay);
    await bar.clickOn("button", (e) => e.text === "保存");
    const created = await cloud.waitForCall("createMemo", (p) => p.content === "water plants");
    assert.deepEqual(created, { uid: UID, content: "water plants", intentType: "todo", dueDate: localToday() });
    assert.deepEqual(cloud.problems, []);
  });

  test("a tool's date field computes with a typed day", async () => {
    x.key("Escape");
    await waitFor(async () => (await bar.query(NOTEBOOK)).length === 0, { what: "the notebook closed" });
    await openToolsPanel(bar);
    await bar.clickOn('nav[aria-label="工具分类"] button', "时间与日期");
    await bar.clickOn('nav[aria-label="工具方向"] button', "日期");
    await bar.clickOn('[data-tool-id="date-calc"] button');
    const result = '[data-tool-slug="date-calc"] output[aria-label="结果"]';
    await waitFor(async () => (await bar.probe("text", { selector: result })) === "相差 288 天（约 41.1 周）", {
      what: "the result of the default dates",
    });
    // The first of its two date fields: 开始日期.
    const first = '[data-tool-slug="date-calc"] input[type="text"]';
    await bar.clickOn(first);
    await bar.element(first, (e) => e.focused);
    x.key("ctrl+a");
    x.type("2026-03-20");
    await waitFor(async () => (await bar.probe("text", { selector: result })) === "相差 210 天（约 30.0 周）", {
      what: "the result of the typed date",
    });
    x.screenshot("typed-dates-4-tool.png", { window: await bar.window() });
  });
});
