// The navigation panel and the add-site dialog in Chromium, with the site catalogue served by a
// loopback server that answers the page's origin with CORS headers, as the product website does.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";

const user = { uid: "u-1", email: "ada@example.com", isNewUser: false };

// Two level-1 entries: 研发 (前端: 界面框架, 构建工具; 后端: 数据库) and 设计.
const catalog = JSON.parse(readFileSync(new URL("../fixtures/nav-catalog.json", import.meta.url), "utf8"));

/** A catalogue server on 127.0.0.1; `status` 200 serves the catalogue, anything else answers with it. */
async function startCatalogServer(status = 200) {
  const server = createServer((req, res) => {
    const origin = req.headers.origin ?? "";
    res.writeHead(status, {
      "Content-Type": "application/json",
      "Access-Control-Allow-Origin": origin.startsWith("http://127.0.0.1:") || origin === "vantu://localhost" ? origin : "vantu://localhost",
      Vary: "Origin",
    });
    res.end(status === 200 ? JSON.stringify(catalog) : "{}");
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((resolve) => server.close(resolve)) };
}

/** The page pointed at the catalogue server, the navigation panel open. */
async function openNav(t, catalogServer, { signedIn = false, answers = {} } = {}) {
  const page = await t.openPage({
    width: 760,
    height: 560,
    answers: {
      auth_get_current_user: signedIn ? user : null,
      get_bookmarks: { items: [] },
      user_website_api: { items: [] },
      search_websites: { source: "db", items: [] },
      check_website: { normalizedUrl: null, exact: null, similar: [], ownPending: null },
      ...answers,
    },
  });
  // The shell hands the product website's address over before the page starts.
  await page.addInitScript({ content: `window.__vantuRuntime = ${JSON.stringify({ productSiteUrl: catalogServer.url })};` });
  await page.reload();
  await page.waitForSelector('[data-component="NAV-001"]');
  await page.getByRole("button", { name: "网站导航" }).click();
  const panel = page.getByRole("region", { name: "网站导航" });
  await panel.waitFor();
  return { page, panel };
}

const columnNames = (panel, label) => panel.getByRole("navigation", { name: label }).getByRole("button").allTextContents();
const callsOf = async (t, page, cmd) => (await t.calls(page)).filter((c) => c.cmd === cmd).map((c) => c.args);

export default [
  {
    name: "the catalogue fills the columns; typing searches it; the keyboard opens a site",
    async run(t) {
      const server = await startCatalogServer();
      try {
        const { page, panel } = await openNav(t, server);
        await panel.getByRole("region", { name: "界面框架" }).waitFor();
        assert.deepEqual(await columnNames(panel, "职能"), ["研发", "设计"]);
        assert.deepEqual(await columnNames(panel, "方向"), ["前端", "后端"]);
        assert.equal(await panel.getByRole("button", { name: "前端", exact: true }).getAttribute("aria-current"), "true");
        await panel.getByText("用于构建用户界面的 JavaS", { exact: true }).waitFor();
        const search = panel.getByRole("searchbox", { name: "搜索网站" });
        await page.waitForFunction(() => document.activeElement?.getAttribute("type") === "search");
        await t.screenshot(panel, "nav-category");

        await search.fill("设计");
        await panel.getByText("Figma").waitFor();
        assert.equal(await panel.getByRole("navigation", { name: "职能" }).count(), 0);
        await t.screenshot(panel, "nav-search");
        // The catalogue answers locally: no search command goes out.
        assert.deepEqual(await callsOf(t, page, "search_websites"), []);

        await page.keyboard.press("ArrowDown");
        await page.keyboard.press("ArrowUp");
        await page.locator('[data-kb-active="true"] [data-site-url="https://figma.example.com/"]').waitFor();
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => window.__vantuCalls.some((c) => c.cmd === "opener|open_url"));
        assert.deepEqual(await callsOf(t, page, "opener|open_url"), [{ url: "https://figma.example.com/" }]);

        await search.fill("");
        await panel.getByRole("navigation", { name: "职能" }).waitFor();
        await panel.getByRole("button", { name: "后端", exact: true }).click();
        await panel.getByRole("region", { name: "数据库" }).getByText("PostgreSQL").waitFor();
      } finally {
        await server.close();
      }
    },
  },
  {
    name: "a catalogue that answers 404 leaves the cloud's categories; a star while signed out asks for a sign-in",
    async run(t) {
      const server = await startCatalogServer(404);
      try {
        const row = (id, name, level, parentId, sortOrder = 1) => ({ id, name, icon: "", sortOrder, type: "service", parentId, level, slug: null });
        const { page, panel } = await openNav(t, server, {
          answers: {
            list_website_categories: { items: [row("c-dev", "云端研发", 1, null), row("c-fe", "云端前端", 2, "c-dev"), row("c-ui", "云端框架", 3, "c-fe")] },
            search_websites: { source: "db", items: [{ id: "w1", name: "Svelte", url: "https://svelte.dev/", icon: "", description: "", category: "c-ui", tags: [], occupations: [], globalWeight: 0, needsProxy: true }] },
          },
        });
        await panel.getByRole("button", { name: "云端研发" }).waitFor();
        assert.deepEqual(await columnNames(panel, "职能"), ["云端研发"]);
        await panel.getByRole("region", { name: "云端框架" }).getByText("需代理").waitFor();
        await panel.getByRole("button", { name: "加入个人常用" }).click();
        await page.getByRole("heading", { name: /登录/ }).first().waitFor();
        assert.deepEqual(await callsOf(t, page, "toggle_bookmark"), []);
      } finally {
        await server.close();
      }
    },
  },
  {
    name: "an address not found opens the add-site dialog; a local save shows the personal view",
    async run(t) {
      const server = await startCatalogServer();
      try {
        const saved = { id: "m1", name: "Linear", url: "https://linear.app/", icon: "", description: "", category: null, auditStatus: null, auditRemark: null, createdAt: null };
        const { page, panel } = await openNav(t, server, {
          signedIn: true,
          answers: {
            user_website_api: { items: [saved], item: saved, duplicate: false },
            check_website: {
              normalizedUrl: null,
              exact: null,
              similar: [{ id: "s1", name: "Jira", url: "https://jira.example.com/", category: null, description: null, auditStatus: null }],
              ownPending: null,
            },
          },
        });
        await panel.getByRole("searchbox", { name: "搜索网站" }).fill("linear.app");
        await panel.getByText("没找到这个站").waitFor();
        await t.screenshot(panel, "nav-search-empty");
        await panel.getByRole("button", { name: "添加到我的站点" }).click();
        const dialog = page.getByRole("dialog", { name: "添加站点" });
        await dialog.waitFor();
        assert.equal(await dialog.getByLabel("名称").inputValue(), "linear.app");
        assert.equal(await dialog.getByLabel("网址").inputValue(), "https://linear.app/");
        await dialog.getByText("站内相似：Jira").waitFor();
        const box = await dialog.boundingBox();
        assert.ok(box.width <= 420, `dialog ${box.width} wide`);
        await dialog.getByLabel("一级分类").selectOption({ label: "研发" });
        await dialog.getByLabel("二级分类").selectOption({ label: "前端" });
        await t.screenshot(page, "nav-add-dialog");

        await dialog.getByRole("button", { name: "云端 · 提交收录（需审核）" }).click();
        await dialog.getByRole("alert").getByText("请选择到三级分类").waitFor();
        await dialog.getByLabel("名称").fill("Linear");
        await dialog.getByRole("button", { name: "本地 · 只存到我的站点" }).click();
        await dialog.getByRole("heading", { name: "已加入我的站点" }).waitFor();
        await t.screenshot(dialog, "nav-add-done");
        const sent = (await callsOf(t, page, "user_website_api")).find((a) => a.action === "localAdd");
        assert.deepEqual(sent.item, { name: "Linear", url: "https://linear.app/", description: "" });

        await dialog.getByRole("button", { name: "查看我的站点" }).click();
        await dialog.waitFor({ state: "detached" });
        await panel.getByRole("region", { name: "我的站点" }).getByText("Linear").waitFor();
        assert.equal(await panel.getByRole("button", { name: "个人常用" }).getAttribute("aria-pressed"), "true");
        await t.screenshot(panel, "nav-personal");
        await page.keyboard.press("Escape");
      } finally {
        await server.close();
      }
    },
  },
];
