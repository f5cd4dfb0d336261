// Short spoken or typed commands that the chat panel runs on the page instead of sending them to
// the coach: open a panel, the directory for a category, a website, or a directory search.
import { openExternalUrl } from "@/shell/openExternalUrl";
import { logOpenWebsite, trackUserAction } from "@/shell/telemetry";
import { uiStore } from "@/shell/uiStore";
import { seedCategories } from "@/navigation/seedCategories";
import { searchSites } from "@/navigation/siteCommands";
import { recordSiteOpen } from "@/navigation/trackSiteOpen";
import { resolveSiteAlias } from "@/chat/siteAliases";

type PanelKey = "category" | "news" | "tools";

export type VoiceIntent =
  | { type: "none"; text: string }
  | { type: "switch_category"; category: string }
  | { type: "open_memo" }
  | { type: "open_website"; target: string }
  | { type: "search"; query: string };

export type IntentOutcome = { ok: boolean; toast?: string };

const PANEL_WORDS: Readonly<Record<string, PanelKey>> = {
  分类: "category",
  资讯: "news",
  工具: "tools",
  新闻: "news",
};

const PANEL_NAMES: Readonly<Record<PanelKey, string>> = { category: "分类", news: "资讯", tools: "工具" };

const CATEGORY_ALIASES: Readonly<Record<string, string>> = {
  设计: "设计",
  开发: "开发",
  产品: "产品",
  内容: "内容",
  营销: "营销",
  数据: "数据",
  财务: "财务",
  金融: "财务",
  法务: "法务",
  运营: "运营",
  协作: "协作",
  学习: "学习",
  教育: "学习",
  跨境: "营销",
  税务: "财务",
  工商: "法务",
  云: "基础设施",
  支付: "财务",
};


const NOT_FOUND = "[未找到] 试试手动搜索";

const SWITCH = /^(?:请)?(?:帮我)?(?:切换到?|切换|看|去|打开)\s*(.+)$/i;
const MEMO_WORDS = ["备忘录", "便签", "记录本"];
const OPEN = /^(?:打开|去|访问|open)\s*(.+)$/i;
const FILLER = /^(一下|下|网站|网页)\s*/i;
const SEARCH = /^(?:搜索|找|查|search)\s*(.+)$/i;

const has = (table: Readonly<Record<string, unknown>>, key: string) => Object.hasOwn(table, key);

/** The text without surrounding space and without a run of closing punctuation. */
export function cleanIntentText(text: string): string {
  return text.trim().replace(/[。！？!?.,，、…]+$/, "").trim();
}

/** A panel key or a built-in category name for a spoken word, or null. */
export function resolveCategoryWord(raw: string): string | null {
  const word = raw.trim();
  if (!word) return null;
  if (has(PANEL_WORDS, word)) return PANEL_WORDS[word];
  if (has(CATEGORY_ALIASES, word)) return CATEGORY_ALIASES[word];
  const hit = seedCategories.find((c) => c.name === word || c.name.includes(word) || word.includes(c.name));
  return hit ? hit.name : null;
}

/** Reads a text as a local command; a category word wins over memo words and over a website. */
export function parseVoiceIntent(text: string): VoiceIntent {
  const cleaned = cleanIntentText(text);
  if (!cleaned) return { type: "none", text: "" };

  const switchTo = SWITCH.exec(cleaned);
  const category = switchTo ? resolveCategoryWord(switchTo[1]) : null;
  if (category) return { type: "switch_category", category };

  if (MEMO_WORDS.some((w) => cleaned.includes(w))) return { type: "open_memo" };

  const open = OPEN.exec(cleaned);
  if (open) {
    const target = open[1].trim().replace(FILLER, "").trim();
    if (target) return { type: "open_website", target };
  }

  const search = SEARCH.exec(cleaned);
  const query = search ? search[1].trim() : "";
  if (query) return { type: "search", query };

  return { type: "none", text: cleaned };
}

async function openWebsite(target: string, uid: string | null): Promise<IntentOutcome> {
  const alias = resolveSiteAlias(target);
  if (alias) {
    await openExternalUrl(alias);
    logOpenWebsite(null, alias);
    recordSiteOpen({ websiteId: null, url: alias, name: target, icon: "", category: null });
    return { ok: true, toast: `[已执行] 打开 ${target}` };
  }
  let first;
  try {
    first = (await searchSites(target, uid ?? "")).items?.[0];
  } catch (failure) {
    console.error("[voice] open_website failed", failure);
    return { ok: false, toast: NOT_FOUND };
  }
  if (!first?.url) return { ok: false, toast: NOT_FOUND };
  await openExternalUrl(first.url);
  logOpenWebsite(first.id, first.url);
  recordSiteOpen({
    websiteId: first.id,
    url: first.url,
    name: first.name,
    icon: first.icon,
    category: first.category,
  });
  return { ok: true, toast: `[已执行] 打开 ${first.name || target}` };
}

function switchCategory(category: string): IntentOutcome {
  const ui = uiStore.getState();
  if (has(PANEL_NAMES, category)) {
    const panel = category as PanelKey;
    ui.openPanel(panel);
    trackUserAction("voice_intent", "switch_category", { panel });
    return { ok: true, toast: `[已执行] 切换到${PANEL_NAMES[panel]}` };
  }
  const node = seedCategories.find((c) => c.name === category);
  ui.openPanel("category");
  trackUserAction("voice_intent", "switch_category", { categoryId: node?.id, name: node?.name ?? category });
  return { ok: true, toast: `[已执行] 切换到${node?.name ?? category}` };
}

/** Runs a parsed command; waits only for a site search and the opening of an address. */
export async function runVoiceIntent(intent: VoiceIntent, uid: string | null): Promise<IntentOutcome> {
  switch (intent.type) {
    case "open_memo":
      uiStore.getState().openPanel("memo");
      trackUserAction("voice_intent", "open_memo", {});
      return { ok: true, toast: "[已执行] 打开便签" };
    case "switch_category":
      return switchCategory(intent.category);
    case "open_website":
      return openWebsite(intent.target, uid);
    case "search":
      uiStore.getState().openPanel("category");
      uiStore.getState().setVoiceSearchQuery(intent.query);
      return { ok: true, toast: `[已执行] 搜索 ${intent.query}` };
    case "none":
      return { ok: true };
  }
}
