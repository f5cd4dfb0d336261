// 关键词密度: top words or given keywords with counts, density and first position.
import { fixed } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";

export const KEYWORD_MAX_LENGTH = 100000;
export const KEYWORD_TOP = 20;
export const STOP_WORDS = new Set(
  ("的 了 和 是 在 我 你 他 她 它 们 这 那 有 就 不 也 都 而 与 及 或 " +
    "the a an of and or to in on for is are was were be as at by with from this that it").split(" "),
);

export interface Token {
  word: string;
  index: number;
}
export interface KeywordRow {
  word: string;
  count: number;
  density: number;
  densityText: string;
  firstIndex: number;
}
export interface KeywordResult {
  totalTokens: number;
  rows: KeywordRow[];
  summaryText: string;
}

const TOKEN = /[A-Za-z0-9]+(?:'[A-Za-z0-9]+)?|[\u4E00-\u9FFF]+/g;
const LATIN = /[A-Za-z]/;
const collator = new Intl.Collator("zh-CN");

export function tokenize(text: string): Token[] {
  const tokens: Token[] = [];
  for (const m of text.matchAll(TOKEN)) {
    const run = m[0];
    const at = m.index ?? 0;
    if (/^[\u4E00-\u9FFF]/.test(run)) {
      if (run.length === 1) tokens.push({ word: run, index: at });
      else for (let i = 0; i + 1 < run.length; i++) tokens.push({ word: run.slice(i, i + 2), index: at + i });
    } else tokens.push({ word: run.toLowerCase(), index: at });
  }
  return tokens;
}

export function parseKeywords(text: string): string[] {
  return text
    .split(/[,，\r\n]/)
    .map((k) => k.trim())
    .filter((k) => k !== "")
    .map((k) => (LATIN.test(k) ? k.toLowerCase() : k));
}

function substringCount(haystack: string, needle: string): { count: number; first: number } {
  let count = 0;
  let first = -1;
  for (let at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + needle.length)) {
    if (first < 0) first = at;
    count++;
  }
  return { count, first };
}

export function keywordDensity(text: string, keywordsText: string): Outcome<KeywordResult> {
  if (text.trim() === "") return fail("请输入正文");
  if (text.length > KEYWORD_MAX_LENGTH) return fail(`正文过长（>${KEYWORD_MAX_LENGTH} 字），请分段分析`);
  const tokens = tokenize(text);
  if (tokens.length === 0) return fail("未识别到可统计的词");
  const total = tokens.length;
  const keywords = parseKeywords(keywordsText);

  const counted: { word: string; count: number; firstIndex: number }[] = [];
  if (keywords.length > 0) {
    for (const word of keywords) {
      const hits = tokens.filter((t) => t.word === word);
      if (hits.length > 0) counted.push({ word, count: hits.length, firstIndex: hits[0].index });
      else {
        const found = substringCount(LATIN.test(word) ? text.toLowerCase() : text, word);
        counted.push({ word, count: found.count, firstIndex: found.first });
      }
    }
  } else {
    const byWord = new Map<string, { word: string; count: number; firstIndex: number }>();
    for (const t of tokens) {
      if (STOP_WORDS.has(t.word.toLowerCase())) continue;
      const row = byWord.get(t.word);
      if (row) row.count++;
      else byWord.set(t.word, { word: t.word, count: 1, firstIndex: t.index });
    }
    counted.push(...byWord.values());
  }

  counted.sort((a, b) => b.count - a.count || collator.compare(a.word, b.word));
  const kept = keywords.length > 0 ? counted : counted.slice(0, KEYWORD_TOP);
  const rows = kept.map((r) => {
    const density = (r.count / total) * 100;
    return { ...r, density, densityText: fixed(density, 2) };
  });
  const summaryText = rows
    .map((r) => `${r.word}\t${r.count}\t${r.densityText}%\t首现 ${r.firstIndex >= 0 ? r.firstIndex : "-"}`)
    .join("\n");
  return succeed({ totalTokens: total, rows, summaryText });
}
