// Text rules of the news panel: card summaries, project texts, the full-text test and the
// reader's paragraphs. Cuts count code points, so no surrogate pair is split.

const CARD_SUMMARY_CHARS = 160;
const CLOSING_MARKS = ["。", "！", "？", "."];
const NOT_ARTICLE_TEXT = ["查看简介", "作者简介", "关注作者", "扫码关注"];

const collapse = (text: string) => text.replace(/\s+/g, " ").trim();
const withoutSpace = (text: string) => text.replace(/\s+/g, "");

/** The first `limit` characters (code points) of a text. */
function cut(text: string, limit: number): string {
  const chars = Array.from(text);
  return chars.length > limit ? chars.slice(0, limit).join("") : text;
}
const charCount = (text: string) => Array.from(text).length;

/** The card's summary: the summary, else the body on one line and cut to 160 characters. */
export function cardSummary(article: { summary?: unknown; body?: unknown }): string {
  const summary = typeof article.summary === "string" ? article.summary.trim() : "";
  if (summary) return summary;
  const body = typeof article.body === "string" ? collapse(article.body) : "";
  return charCount(body) > CARD_SUMMARY_CHARS ? `${cut(body, CARD_SUMMARY_CHARS)}…` : body;
}

/** A project text without addresses, code blocks and line breaks, cut to `limit` characters. */
export function cleanProjectText(value: unknown, limit: number): string {
  const text = typeof value === "string" ? value : "";
  const cleaned = text
    .replace(/https?:\/\/\S*/gi, "")
    .replace(/```[\s\S]*?```/g, " ")
    .replace(/[\r\n\t]+/g, " ")
    .replace(/\s+/g, " ")
    .trim();
  return cut(cleaned, limit);
}

/** Whether a fetched or carried text reads as the article itself. Lengths in UTF-16 units. */
export function isUsableFullText(text: string, summary: string | null | undefined): boolean {
  const flat = collapse(text);
  if (!flat) return false;
  const latin = flat.match(/[A-Za-z]/g)?.length ?? 0;
  const cjk = flat.match(/[\u4e00-\u9fff]/g)?.length ?? 0;
  if (latin >= 40 && latin > 2 * cjk) return false;
  if (NOT_ARTICLE_TEXT.some((marker) => flat.includes(marker))) return false;
  const flatSummary = typeof summary === "string" ? collapse(summary) : "";
  if (flatSummary && flat === flatSummary) return false;
  const closed = CLOSING_MARKS.some((mark) => flat.endsWith(mark));
  if (flat.length < 200 && !closed) return false;
  if (flat.length >= 450 && flat.length <= 520 && !closed) return false;
  return true;
}

/** A paragraph that holds its own opening twice, split in two with the repeat removed. */
export function splitRepeatedParagraph(paragraph: string): string[] {
  const text = paragraph.trim();
  const chars = Array.from(text);
  if (chars.length < 80) return [text];
  const n = Math.min(48, Math.floor(chars.length / 3));
  const head = chars.slice(0, n).join("");
  const found = findChars(chars, head, n);
  if (found < 0 || found < n + 20) return [text];

  const first = chars.slice(0, found).join("").trim();
  let second = chars.slice(found).join("").trim();
  if (second.startsWith(first)) {
    second = second.slice(first.length).trim();
  } else {
    const firstKey = withoutSpace(first);
    if (withoutSpace(second).startsWith(firstKey)) second = dropNonSpace(second, charCount(firstKey)).trim();
  }
  return second ? [first, second] : [first];
}

/** The index, in characters, of `needle` in `chars` from `from` on; -1 when absent. */
function findChars(chars: string[], needle: string, from: number): number {
  const offset = chars.slice(0, from).join("").length;
  const at = chars.join("").indexOf(needle, offset);
  return at < 0 ? -1 : charCount(chars.join("").slice(0, at));
}

/** Removes leading characters until `count` non-white-space characters have passed. */
function dropNonSpace(text: string, count: number): string {
  const chars = Array.from(text);
  let passed = 0;
  let i = 0;
  while (i < chars.length && passed < count) {
    if (!/\s/.test(chars[i])) passed += 1;
    i += 1;
  }
  return chars.slice(i).join("");
}

const KEY_PREFIX_CHARS = 60;
const MIN_PREFIX_CHARS = 24;

/** The reader's paragraphs: split at blank lines, repeats and near-repeats dropped. */
export function readerParagraphs(text: string): string[] {
  const pieces = text
    .trim()
    .split(/\n{2,}/)
    .map((p) => p.trim())
    .filter(Boolean)
    .flatMap(splitRepeatedParagraph);
  // Sets instead of scans, so a body of thousands of paragraphs stays fast.
  const keys = new Set<string>();
  const heads = new Set<string>(); // the first 60 characters of every kept key
  const openings = new Set<string>(); // every opening of 24 to 60 characters of a kept key
  const kept: string[] = [];
  for (const paragraph of pieces) {
    const key = withoutSpace(paragraph);
    if (!key) continue;
    const head = Array.from(key).slice(0, KEY_PREFIX_CHARS);
    const prefix = head.join("");
    let repeat = keys.has(key);
    if (!repeat && head.length >= MIN_PREFIX_CHARS) {
      repeat = openings.has(prefix);
      for (let n = 1; !repeat && n <= head.length; n++) repeat = heads.has(head.slice(0, n).join(""));
    }
    if (repeat) continue;
    keys.add(key);
    heads.add(prefix);
    for (let n = MIN_PREFIX_CHARS; n <= head.length; n++) openings.add(head.slice(0, n).join(""));
    kept.push(paragraph);
  }
  return kept;
}
