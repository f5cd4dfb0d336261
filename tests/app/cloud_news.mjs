// The news functions of the fake cloud for the whole-app tests: the day's edition, the live list,
// one item's detail, its explanation and its translation. The state is the test's to change
// between steps.
//
//   const news = newsCloud({ edition: editionOf(todayInShanghai()) });
//   const cloud = await startFakeCloud({ functions: news.functions });
//   news.state.edition = editionOf("2020-01-01");
import { demand, hasExactKeys } from "./fake_http.mjs";

const NEWS_MEMBERS = ["region", "limit", "editionDate", "edition", "uid", "occupations", "topics", "skipRelated"];

/** The zone whose day an edition belongs to. */
export const EDITION_ZONE = "Asia/Shanghai";

export function todayInShanghai(now = new Date()) {
  return new Intl.DateTimeFormat("en-CA", { timeZone: EDITION_ZONE, year: "numeric", month: "2-digit", day: "2-digit" }).format(now);
}

/** The day `days` before `date` ("YYYY-MM-DD"). */
export function daysBefore(date, days) {
  const d = new Date(`${date}T00:00:00Z`);
  d.setUTCDate(d.getUTCDate() - days);
  return d.toISOString().slice(0, 10);
}

/** A cloud edition of `date`: a tech headline, a feature and a brief per section, two projects. */
export function editionOf(date) {
  const article = (id, section, tier, title) => ({
    id,
    newsItemId: `news-${id}`,
    section,
    tier,
    title,
    summary: `${title}的摘要：发生了什么，为什么重要。`,
    source: "云端编辑部",
    url: `https://news.example.com/${id}`,
  });
  return {
    editionDate: date,
    status: "published",
    philosophyPlaceholder: "本周哲科稍后见",
    composerVersion: "newspaper-v4.1",
    articles: [
      article("head", "tech", "headline", "云端头条：芯片新品发布"),
      article("v1", "venture", "feature", "一家机器人公司完成融资"),
      article("t1", "tech", "feature", "浏览器默认拦截跟踪"),
      article("s1", "science", "brief", "新的系外行星被发现"),
      article("m1", "macro", "brief", "制造业指数回升"),
    ],
    indieProjects: [
      { id: "p1", title: "专注计时器", description: "一个人做的番茄钟。", source: "项目榜", url: "https://p.example/1", newsItemId: null },
    ],
  };
}

const item = (id, fields = {}) => ({ id, title: `实时 ${id}`, url: `https://live.example.com/${id}`, ...fields });

/** The live list: a world headline, a venture feature and a product. */
export const liveItems = [
  item("w1", { title: "实时要闻：海上风电装机创新高", summary: "多国海上风电项目集中并网，新增装机容量创下历史纪录，产业链订单饱满。", sourceName: "Reuters", bucket: "world" }),
  item("v1", { title: "实时：芯片公司完成 B 轮融资", summary: "本轮融资由多家机构领投，资金将用于新一代芯片的研发和量产准备工作。", sourceName: "IT桔子" }),
  item("p1", { title: "独立开发者做了一个记账应用", category: "product" }),
];

export function newsCloud({ edition, delayed = false } = {}) {
  const state = { edition, delayed, items: liveItems };
  const functions = {
    getNewspaperEdition(payload) {
      demand(hasExactKeys(payload, []) || hasExactKeys(payload, ["editionDate"]), `payload ${JSON.stringify(payload)}`);
      return { edition: state.edition, delayed: state.delayed, requestedDate: payload.editionDate ?? "" };
    },
    getNews(payload) {
      const unknown = Object.keys(payload ?? {}).filter((k) => !NEWS_MEMBERS.includes(k));
      demand(unknown.length === 0, `unknown members ${unknown.join(", ")}`);
      demand(Number.isInteger(payload.limit) && payload.limit >= 1 && payload.limit <= 100, `limit ${payload.limit}`);
      return { items: state.items };
    },
    getNewsDetail(payload) {
      demand(typeof payload?.id === "string" && payload.id.trim() === payload.id && payload.id, `payload ${JSON.stringify(payload)}`);
      return {
        item: item(payload.id, {
          title: "详情",
          contentZh: `${"这是从云端取回的全文第一段，讲清楚来龙去脉。".repeat(6)}\n\n${"这是全文的第二段，给出判断和建议。".repeat(6)}`,
        }),
      };
    },
    explainNews(payload) {
      demand(typeof payload?.id === "string" && payload.id, `payload ${JSON.stringify(payload)}`);
      return { explanation: { what: "云端解读：发生的事", why: "云端解读：来龙去脉", soWhatNext: "云端解读：接下来" }, cached: false };
    },
    translateArticle(payload) {
      demand(hasExactKeys(payload, ["id"]) && typeof payload.id === "string" && payload.id, `payload ${JSON.stringify(payload)}`);
      return { translated: `云端译文：${payload.id}` };
    },
  };
  return { state, functions };
}
