// The notebook's to-dos through the real bar: signed in through the panel, typing with xdotool,
// a fake cloud whose memo functions can be down (503). The steps build on each other: a to-do
// reaches the cloud; one written while the cloud is down survives a restart and goes out when the
// panel is opened again; a to-do due today is reminded once a day and shows on the badge.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { memoCloudState, memoFunctions } from "./cloud_memo.mjs";
import { appFixture } from "./fixture.mjs";
import { tempDir, waitFor } from "./harness.mjs";
import { secretServiceMissing } from "./secret_service.mjs";
import { ACCOUNT_BUTTON, signInThroughPanel, startAccountServices } from "./sign_in_panel.mjs";

const EMAIL = "ada@example.com";
const UID = "user-ada";
const CODE = "123456";
const MEMO_BUTTON = 'button[aria-label^="正事"]';
const COMPOSER = "textarea[data-vantu-first-field]";
const TODO_FIELDS = 'textarea[aria-label="待办内容"]';
const PENDING = "·待同步";

const pad2 = (n) => String(n).padStart(2, "0");
const today = () => {
  const d = new Date();
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
};

describe("to-dos in the notebook", { skip: secretServiceMissing() ?? false }, () => {
  const app = appFixture();
  let x;
  let auth;
  let cloud;
  let keyring;
  let home;
  let singletonDir;
  let bar;
  const state = memoCloudState();
  let down = false;
  const runs = [];

  app.setUp(async () => {
    x = await app.display();
    ({ auth, cloud } = await startAccountServices(app, {
      email: EMAIL,
      uid: UID,
      code: CODE,
      functions: memoFunctions({ state, unavailable: (name) => down && name.endsWith("Memo") }),
    }));
    home = tempDir("vantu-home-");
    singletonDir = tempDir();
    keyring = await app.keyring({ home });
  });

  async function start() {
    bar = app.bar({ singletonDir, home, env: { ...auth.env, ...cloud.env, ...keyring.env } });
    runs.push(bar);
    await bar.ready();
    await bar.window();
  }

  async function restart() {
    await bar.stop();
    await start();
    await bar.element(ACCOUNT_BUTTON, (e) => e.label === "账户");
  }

  const clickOn = (selector, accept) => bar.clickOn(selector, accept);
  const todoTexts = async () => (await bar.query(TODO_FIELDS)).map((e) => e.value);
  const pendingMarks = async () => (await bar.query("span")).filter((e) => e.text === PENDING).length;
  const memoCalls = (name) => cloud.requests.filter((r) => r.path === `/${name}`).map((r) => r.json);

  /** Opens the notebook from the bar and waits for the composer to have the focus. */
  async function openNotebook() {
    await clickOn(MEMO_BUTTON);
    await bar.element('section[aria-label="笔记本"]');
    await bar.element(COMPOSER, (e) => e.focused);
  }

  async function closeNotebook() {
    x.key("Escape");
    await waitFor(async () => (await bar.query('section[aria-label="笔记本"]')).length === 0, { what: "the notebook closed" });
  }

  async function typeTodo(text) {
    x.type(text);
    await bar.element(COMPOSER, (e) => e.value === text);
    x.key("Return");
    await waitFor(async () => (await todoTexts()).includes(text), { what: `the to-do ${text} in the list` });
  }

  test("signing in through the panel", async () => {
    await start();
    await signInThroughPanel(bar, x, { email: EMAIL, code: CODE });
    // The sign-in panel has gone and the window is back to the bar's size.
    const win = await bar.window();
    await waitFor(() => x.geometry(win).height === 76, { what: "the bar's own size" });
  });

  test("a typed to-do reaches the cloud as a createMemo payload", async () => {
    await openNotebook();
    await typeTodo("buy milk");
    await cloud.waitForCall("createMemo", (p) => p.content === "buy milk");
    assert.deepEqual(memoCalls("createMemo"), [{ uid: UID, content: "buy milk", intentType: "todo" }]);
    await waitFor(async () => (await pendingMarks()) === 0, { what: "no pending mark" });
    assert.deepEqual(cloud.problems, []);
    x.screenshot("memo-panel-1-sent.png");
  });

  test("a to-do written while the cloud is down survives a restart and goes out when the notebook opens again", async () => {
    down = true;
    await typeTodo("call mom");
    await waitFor(async () => (await pendingMarks()) === 1, { what: "the pending mark" });
    x.screenshot("memo-panel-2-pending.png");

    await restart();
    await openNotebook();
    await waitFor(async () => (await todoTexts()).includes("call mom") && (await pendingMarks()) === 1, {
      what: "the queued to-do after the restart",
    });
    assert.equal(state.memos.filter((m) => m.content === "call mom").length, 0);

    down = false;
    await closeNotebook();
    await openNotebook();
    await cloud.waitForCall("createMemo", (p) => p.content === "call mom");
    await waitFor(async () => (await pendingMarks()) === 0, { what: "no pending mark" });
    assert.deepEqual(
      state.memos.map((m) => m.content),
      ["buy milk", "call mom"],
    );
    assert.deepEqual(cloud.problems, []);
  });

  test("a to-do due today is reminded once, with the badge, across restarts", async () => {
    state.memos.push({ ...state.memos[0], id: "memo-due", content: "pay rent\nby transfer", dueDate: today(), createdAt: state.now() });
    // Opening the notebook reads the to-do into the bar's stored list.
    await closeNotebook();
    await openNotebook();
    await waitFor(async () => (await todoTexts()).some((t) => t.startsWith("pay rent")), { what: "the due to-do" });
    await restart();
    await bar.element(MEMO_BUTTON, (e) => e.label === "正事，1 条待办到期");
    // Reminded at the restart's first check, or by the minute check just before it: once either way.
    const reminded = () => runs.flatMap((run) => run.matching("[test-hook] live 待办到期：pay rent"));
    await waitFor(() => reminded().length === 1, { what: "one reminder" });
    x.screenshot("memo-panel-3-badge.png");

    await restart();
    await bar.element(MEMO_BUTTON, (e) => e.label === "正事，1 条待办到期");
    // (A shortcut notice may share the toast slot; only a reminder matters here.)
    assert.deepEqual((await bar.query(".vantu-toast")).filter((e) => e.text.includes("待办到期")), []);
    assert.equal(reminded().length, 1);
  });
});
