// The news panel in the real executable under Xvfb + openbox, against a fake cloud: the day's
// edition as the cloud sent it, the reader and its explanation, and a reload on window focus
// that turns a stale edition into one composed from the live feed.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { daysBefore, editionOf, newsCloud, todayInShanghai } from "./cloud_news.mjs";
import { startFakeCloud } from "./fake_cloud.mjs";
import { appFixture } from "./fixture.mjs";
import { waitFor } from "./harness.mjs";

const BAR_BUTTON = '[data-component="NAV-001"] button';
const PANEL = 'section[aria-label="Vantu 日报"]';

describe("reading the news from the bar", () => {
  const app = appFixture();
  let x;
  let cloud;
  let news;
  let bar;
  let barWindow;
  const today = todayInShanghai();

  app.setUp(async () => {
    x = await app.display();
    news = newsCloud({ edition: editionOf(today) });
    cloud = await app.fake(startFakeCloud({ functions: news.functions }));
    bar = app.bar({ env: { ...cloud.env } });
    await bar.ready();
    barWindow = await bar.window();
  });

  const textOf = async (selector) => (await bar.query(selector)).map((e) => e.text).join("\n");
  const panelShows = (text) => {
    let last = "";
    return waitFor(
      async () => {
        last = await textOf(PANEL);
        return last.includes(text);
      },
      { what: () => `the panel showing ${text}; it shows ${last}` },
    );
  };

  test("the edition dated today in Shanghai shows as the cloud sent it", async () => {
    await bar.clickOn(BAR_BUTTON, (e) => e.label === "今日消息");
    await bar.element(PANEL);
    await panelShows("今天 · 给创业者看的一张报纸");
    const headline = await bar.element('section[aria-label="头条"] button');
    assert.equal(headline.label, "阅读：云端头条：芯片新品发布");
    await panelShows("本周哲科稍后见");
    await panelShows("Vantu 日报 · 全员同一期");
    assert.deepEqual(cloud.calls("getNewspaperEdition"), [{}]);
    assert.deepEqual(cloud.calls("getNews"), []);
    x.screenshot("news-1-cloud-edition.png");
  });

  test("the reader sends getNewsDetail with the id alone and shows the full text and its explanation", async () => {
    await bar.clickOn(`${PANEL} button`, (e) => e.label === "阅读：浏览器默认拦截跟踪");
    await bar.element('button[aria-label="返回列表"]');
    await panelShows("这是全文的第二段");
    assert.deepEqual(cloud.calls("getNewsDetail"), [{ id: "news-t1" }]);
    await bar.clickOn(`${PANEL} button`, (e) => e.text === "AI 解读");
    await panelShows("云端解读：接下来");
    assert.deepEqual(cloud.calls("explainNews"), [{ id: "news-t1" }]);
    x.screenshot("news-2-reader.png");
    await bar.clickOn('button[aria-label="返回列表"]');
    await bar.element('section[aria-label="头条"]');
  });

  test("on window focus an edition three days old gives way to the live feed", async () => {
    news.state.edition = editionOf(daysBefore(today, 3));
    const other = await app.otherWindow("other-app");
    x.activate(other.window);
    await waitFor(() => x.activeWindow() === other.window, { what: "the other window active" });
    const reads = cloud.calls("getNewspaperEdition").length;
    x.activate(barWindow);
    await waitFor(() => cloud.calls("getNewspaperEdition").length > reads, { what: "a reload on focus" });
    await panelShows("最新资讯 · 实时汇编");
    await panelShows("Vantu 日报 · 最新资讯");
    assert.deepEqual(cloud.calls("getNews")[0], { limit: 80, editionDate: today, edition: "morning", skipRelated: true });
    const headline = await bar.element('section[aria-label="头条"] button');
    assert.equal(headline.label, "阅读：实时要闻：海上风电装机创新高");
    await panelShows("独立开发者做了一个记账应用");
    assert.deepEqual(cloud.problems, []);
    x.screenshot("news-3-live-edition.png");
  });
});
