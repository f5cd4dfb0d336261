import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";

const cloudScript = path.join(path.dirname(fileURLToPath(import.meta.url)), "memoCloud.js");
const SIGNED_IN = { uid: "u-1", email: "ada@example.com", isNewUser: false };
const PENDING = "·待同步";

/** A signed-in page whose memo commands go to the in-page cloud. */
async function openSignedIn(t, colorScheme = "light") {
  const page = await t.openPage({ colorScheme, answers: { auth_get_current_user: SIGNED_IN } });
  await page.addInitScript({ path: cloudScript });
  await page.addScriptTag({ path: cloudScript });
  await page.getByRole("button", { name: "账户" }).waitFor();
  return page;
}

async function openNotebook(page) {
  await page.getByRole("button", { name: /^正事/ }).click();
  await page.getByRole("region", { name: "笔记本" }).waitFor();
  return page.getByRole("region", { name: "笔记本" });
}

async function addTodo(panel, text) {
  const composer = panel.getByPlaceholder("写下待办…（Enter 保存）");
  await composer.fill(text);
  await composer.press("Enter");
  await panel.page().waitForFunction(
    (typed) => [...document.querySelectorAll('textarea[aria-label="待办内容"]')].some((f) => f.value === typed),
    text,
  );
}

const todoTexts = (panel) =>
  panel.locator('textarea[aria-label="待办内容"]').evaluateAll((fields) => fields.map((f) => f.value));
/** The changes the cloud took, in order (the bar's own reads of the list may come at any time). */
const cloudLog = (page) =>
  page.evaluate(() =>
    window.__memoCloud
      .state()
      .log.filter((e) => e.cmd !== "get_memos")
      .map((e) => [e.cmd, e.args.content ?? e.args.id]),
  );
/** The stored queue as a reload reads it: the full list, then each numbered entry's changes. */
const outbox = (page) =>
  page.evaluate(() => {
    const key = "vantu.work.u-1.outbox";
    const list = new Map(JSON.parse(localStorage.getItem(key) ?? "[]").map((op) => [op.id, op]));
    const entries = Object.keys(localStorage)
      .filter((k) => k.startsWith(`${key}.`) && /^\d+$/.test(k.slice(key.length + 1)))
      .sort((a, b) => Number(a.slice(key.length + 1)) - Number(b.slice(key.length + 1)));
    for (const k of entries) {
      const { remove = [], set = [], add = [] } = JSON.parse(localStorage.getItem(k));
      for (const id of remove) list.delete(id);
      for (const op of set) if (list.has(op.id)) list.set(op.id, op);
      for (const op of add) if (!list.has(op.id)) list.set(op.id, op);
    }
    return [...list.values()];
  });

const cloudDown = (page, down) => page.evaluate((d) => window.__memoCloud.down(d), down);

/** The cloud comes back and the window hears that it is online again. */
async function backOnline(page) {
  await cloudDown(page, false);
  await page.evaluate(() => window.dispatchEvent(new Event("online")));
}

async function settle(page) {
  await page.mouse.move(5, 400); // away from the bar's tooltips
  await page.waitForTimeout(500); // entry animations
}

export default [
  {
    name: "offline to-dos show their pending marks and reach the cloud in order once online",
    async run(t) {
      const page = await openSignedIn(t);
      await cloudDown(page, true);
      const panel = await openNotebook(page);
      await addTodo(panel, "第一条");
      await addTodo(panel, "第二条");
      await page.waitForFunction(() => document.body.innerText.split("·待同步").length - 1 === 2);
      assert.deepEqual(await todoTexts(panel), ["第二条", "第一条"]);
      assert.equal((await outbox(page)).length, 2);
      await settle(page);
      await t.screenshot(page, "memo-todo-offline");

      await backOnline(page);
      await panel.getByText(PENDING).first().waitFor({ state: "detached" });
      assert.deepEqual(await cloudLog(page), [
        ["create_memo", "第一条"],
        ["create_memo", "第二条"],
      ]);
      assert.deepEqual(await outbox(page), []);
    },
  },
  {
    name: "a reload keeps the records and the queue; the queue goes out once online",
    async run(t) {
      const page = await openSignedIn(t);
      await cloudDown(page, true);
      let panel = await openNotebook(page);
      await addTodo(panel, "重载前写的");
      await page.reload();
      await page.getByRole("button", { name: "账户" }).waitFor();
      panel = await openNotebook(page);
      await panel.getByText(PENDING).waitFor();
      assert.deepEqual(await todoTexts(panel), ["重载前写的"]);
      assert.deepEqual((await outbox(page)).map((op) => [op.op, op.payload.content]), [["create", "重载前写的"]]);

      await backOnline(page);
      await panel.getByText(PENDING).waitFor({ state: "detached" });
      assert.deepEqual(await cloudLog(page), [["create_memo", "重载前写的"]]);
    },
  },
  {
    name: "a touch swipe of 56 px switches the tab, 55 px does not",
    async run(t) {
      const page = await openSignedIn(t);
      const panel = await openNotebook(page);
      await panel.getByPlaceholder("写下待办…（Enter 保存）").waitFor();
      await t.atRest(panel);
      const client = await page.context().newCDPSession(page);
      await client.send("Emulation.setTouchEmulationEnabled", { enabled: true });
      const composerBox = await panel.getByPlaceholder("写下待办…（Enter 保存）").boundingBox();
      // From a point inside the shown tab's body: the other tab's may be shorter, or still loading.
      const swipe = async (dx, box = composerBox) => {
        const y = box.y + box.height / 2;
        const x = box.x + box.width / 2;
        await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
        await client.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: x - dx, y }] });
        await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      };
      const selected = () => panel.getByRole("tab", { selected: true }).textContent();
      await swipe(55);
      assert.equal(await selected(), "待办");
      await swipe(56);
      await page.waitForFunction(() => document.querySelector('[role="tab"][aria-selected="true"]')?.textContent === "记事");
      // The note tab slides in; its box is measured once it stands where the touch will land.
      const newNote = panel.getByRole("button", { name: "新建" });
      await t.atRest(newNote);
      const notesBox = await newNote.boundingBox();
      await swipe(-56, notesBox);
      await page.waitForFunction(() => document.querySelector('[role="tab"][aria-selected="true"]')?.textContent === "待办");
    },
  },
  ...["light", "dark"].map((colorScheme) => ({
    name: `screenshots of the to-do and note tabs (${colorScheme})`,
    async run(t) {
      const page = await openSignedIn(t, colorScheme);
      const panel = await openNotebook(page);
      await addTodo(panel, "给妈妈打电话");
      await addTodo(panel, "交季度报告\n附上图表");
      await panel.getByText(PENDING).first().waitFor({ state: "detached" });
      await settle(page);
      await t.screenshot(page, `memo-todo-${colorScheme}`);
      await panel.getByRole("tab", { name: "记事" }).click();
      await panel.getByRole("button", { name: "新建" }).click();
      const editor = panel.getByRole("textbox", { name: "记事正文" });
      await editor.fill("周会记录\n- 发布推迟一周");
      await page.waitForFunction(() => window.__memoCloud.state().memos.some((m) => m.content.startsWith("周会记录")));
      await settle(page);
      await t.screenshot(page, `memo-note-${colorScheme}`);
    },
  })),
];
