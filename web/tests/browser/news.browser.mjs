import assert from "node:assert/strict";

const today = new Intl.DateTimeFormat("en-CA", { timeZone: "Asia/Shanghai", year: "numeric", month: "2-digit", day: "2-digit" }).format(new Date());

const setAnswer = (page, cmd, value) => page.evaluate(([c, v]) => void (window.__vantuAnswers[c] = v), [cmd, value]);
const callsOf = async (t, page, cmd) => (await t.calls(page)).filter((c) => c.cmd === cmd);

const article = (id, section, tier, fields = {}) => ({
  id,
  newsItemId: `n-${id}`,
  section,
  tier,
  title: `${{ tech: "科技", venture: "产投", science: "科学", philosophy: "哲科", macro: "财经" }[section]}新闻 ${id}`,
  summary: `这是第 ${id} 篇文章的摘要，讲述一件值得关注的事情，以及它对创业者意味着什么。`,
  source: "示例来源",
  url: `https://news.example.com/${id}`,
  ...fields,
});

/** A cloud edition of today with enough articles that the list scrolls. */
function cloudEdition(date = today) {
  const articles = [article("h1", "tech", "headline", { body: `${"头条正文，内容充实。".repeat(30)}` })];
  for (const section of ["venture", "tech", "science", "philosophy", "macro"]) {
    for (let i = 1; i <= 3; i++) articles.push(article(`${section}-${i}`, section, i === 1 ? "feature" : "brief"));
  }
  return {
    editionDate: date,
    status: "published",
    philosophyPlaceholder: null,
    composerVersion: "newspaper-v4.1",
    articles,
    indieProjects: [
      { id: "p1", title: "专注计时器", description: "一个人做的番茄钟应用。", source: "项目来源", url: "https://p.example/1", newsItemId: null },
      { id: "p2", title: "小票记账", description: "拍小票记账。", source: "项目来源", url: "p.example/2", newsItemId: null },
    ],
  };
}

const detail = (text) => ({ item: { id: "n", title: "t", url: "u", contentZh: text, content: null } });

async function openNews(t, answers) {
  const page = await t.openPage({ answers });
  await page.getByRole("button", { name: "今日消息" }).click();
  const panel = page.getByRole("region", { name: "Vantu 日报" });
  await panel.getByRole("heading", { name: "Vantu 日报" }).waitFor();
  await page.waitForFunction(() => window.innerHeight === 548);
  await t.atRest(panel);
  await page.mouse.move(5, 540);
  return { page, panel };
}

export default [
  ...["light", "dark"].map((colorScheme) => ({
    name: `the cloud's edition of today is shown as sent (${colorScheme})`,
    async run(t) {
      const { page, panel } = await openNews(t, {
        get_newspaper_edition: { ok: true, edition: cloudEdition(), delayed: false, requestedDate: "" },
      });
      await panel.getByText("今天 · 给创业者看的一张报纸").waitFor();
      assert.equal(await panel.getByRole("region", { name: "头条" }).getByRole("button").getAttribute("aria-label"), "阅读：科技新闻 h1");
      await panel.getByText("Vantu 日报 · 全员同一期").waitFor();
      assert.deepEqual(
        (await t.calls(page)).filter((c) => c.cmd.startsWith("get_")).map((c) => c.cmd),
        ["get_newspaper_edition"],
      );
      assert.equal(await panel.getByRole("button", { name: "前往源网站" }).count(), 1);
      const width = await panel.evaluate((el) => el.scrollWidth - el.clientWidth);
      assert.equal(width, 0, "nothing overflows sideways");
      await page.evaluate(() => document.fonts.ready);
      await t.screenshot(page, `news-cloud-edition-${colorScheme}`);
    },
  })),
  {
    name: "a stale cloud edition gives way to the live feed",
    async run(t) {
      const items = [
        { id: "w1", title: "世界要闻：海上风电装机创新高", url: "https://n.example/w1", summary: "多国海上风电项目同时并网，新增装机容量创下历史纪录，产业链订单饱满。", sourceName: "Reuters", bucket: "world", occupations: [] },
        { id: "v1", title: "一家芯片公司完成 B 轮融资", url: "https://n.example/v1", summary: "本轮融资由多家机构领投，资金将用于新一代芯片的研发和量产准备工作。", sourceName: "IT桔子", occupations: [] },
        { id: "i1", title: "独立开发者做了一个记账应用", url: "https://n.example/i1", summary: "只用本地存储", category: "product", occupations: [] },
      ];
      const { page, panel } = await openNews(t, {
        get_newspaper_edition: { ok: true, edition: cloudEdition("2020-01-01"), delayed: false, requestedDate: "" },
        get_news: { items, related: null, world: null },
      });
      await panel.getByText("最新资讯 · 实时汇编").waitFor();
      await panel.getByText("Vantu 日报 · 最新资讯").waitFor();
      await panel.getByRole("region", { name: "哲科" }).getByText("本周精品，稍后见").waitFor();
      await panel.getByRole("region", { name: "创新项目" }).getByText("独立开发者做了一个记账应用").waitFor();
      const news = await callsOf(t, page, "get_news");
      assert.deepEqual(news.map((c) => c.args), [{ limit: 80, editionDate: today, edition: "morning", skipRelated: true }]);
      await t.screenshot(page, "news-live-edition");
    },
  },
  {
    name: "a failing cloud ends in the sample edition, never a broken panel",
    async run(t) {
      const { page, panel } = await openNews(t, {
        get_newspaper_edition: { $fail: "云函数请求失败 (getNewspaperEdition): offline" },
        get_news: { $fail: "云函数请求失败 (getNews): offline" },
      });
      await panel.getByText("离线快照 · 2026-10-16 · 报纸暂时打不开").waitFor();
      await panel.getByText("2026年10月16日").waitFor();
      await t.screenshot(page, "news-sample-edition");
    },
  },
  {
    name: "a card opens the reader and 返回 comes back to the same scroll offset",
    async run(t) {
      const { page, panel } = await openNews(t, {
        get_newspaper_edition: { ok: true, edition: cloudEdition(), delayed: false, requestedDate: "" },
        get_news_detail: detail(`${"全文第一段，讲清楚来龙去脉。".repeat(12)}\n\n${"全文第二段，给出判断与建议。".repeat(12)}`),
      });
      const scroller = panel.locator(".vantu-panel-scroll");
      const card = panel.getByRole("button", { name: "阅读：财经新闻 macro-2" });
      await card.scrollIntoViewIfNeeded();
      const offset = await scroller.evaluate((el) => el.scrollTop);
      assert.ok(offset > 200, `the list scrolled (${offset})`);
      await card.click();
      await panel.getByRole("button", { name: "返回列表" }).waitFor();
      await panel.getByText(/全文第二段/).waitFor();
      assert.equal(await scroller.evaluate((el) => el.scrollTop), 0, "the reader starts at its top");
      assert.deepEqual((await callsOf(t, page, "get_news_detail")).map((c) => c.args), [{ id: "n-macro-2" }]);
      assert.equal(await panel.getByRole("button", { name: "AI 解读" }).count(), 0, "a brief has no explanation");
      await t.screenshot(page, "news-reader");

      await panel.getByRole("button", { name: "返回列表" }).click();
      await card.waitFor();
      await page.waitForFunction((want) => document.querySelector(".vantu-panel-scroll").scrollTop === want, offset);
    },
  },
  {
    name: "the explanation is fetched once; 稍后再看 after a failure, and the next opening fetches again",
    async run(t) {
      const { page, panel } = await openNews(t, {
        get_newspaper_edition: { ok: true, edition: cloudEdition(), delayed: false, requestedDate: "" },
        get_news_detail: { $fail: "云函数请求失败 (getNewsDetail): offline" },
        explain_news: { $fail: "云函数请求失败 (explainNews): offline" },
      });
      await panel.getByRole("button", { name: "阅读：科技新闻 h1" }).click();
      await panel.getByText(/头条正文/).waitFor();
      const toggle = panel.getByRole("button", { name: /AI 解读|收起解读/ });
      await toggle.click();
      await panel.getByText("稍后再看").waitFor();
      await toggle.click();
      await setAnswer(page, "explain_news", { what: "发生的事", why: "来龙去脉", soWhatNext: "接下来", promptVersion: "v3" });
      await toggle.click();
      await panel.getByText("来龙去脉").waitFor();
      await toggle.click();
      await toggle.click();
      await panel.getByText("接下来").waitFor();
      const asked = await callsOf(t, page, "explain_news");
      assert.deepEqual(asked.map((c) => c.args), [
        { id: "n-h1", uid: null, goals: null, occupations: null },
        { id: "n-h1", uid: null, goals: null, occupations: null },
      ]);
      await page.getByText("接下来").scrollIntoViewIfNeeded();
      await t.screenshot(page, "news-explanation");
    },
  },
  {
    name: "the bottom edge starts the window's resize from the south",
    async run(t) {
      const { page, panel } = await openNews(t, {
        get_newspaper_edition: { ok: true, edition: cloudEdition(), delayed: false, requestedDate: "" },
      });
      const edge = panel.getByRole("separator", { name: "调整面板高度" });
      const box = await edge.boundingBox();
      const frame = await panel.boundingBox();
      assert.equal(box.height, 12);
      const bottom = await panel.evaluate((el) => el.getBoundingClientRect().top + el.clientTop + el.clientHeight);
      assert.equal(box.y + box.height, bottom, "it lies on the panel's bottom edge, inside its border");
      assert.equal(box.width, frame.width - 2, "across the whole width inside the border");
      assert.equal(await edge.evaluate((el) => getComputedStyle(el).cursor), "ns-resize");
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await page.mouse.down();
      await page.mouse.up();
      assert.deepEqual((await callsOf(t, page, "window|start_resize_dragging")).map((c) => c.args), [{ direction: "South" }]);
    },
  },
];
