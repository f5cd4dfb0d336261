// Text rules of the news panel: card summaries, project texts, the full-text test and the
// reader's paragraphs. Cuts count code points, so no surrogate pair is split.

const CARD_SUMMARY_CHARS = 160;
const CLOSING_MARKS = ["。", "！", "？", "."];
const NOT_ARTICLE_TEXT = ["查看简介", "作者简介", "关注作者", "扫码关注"];

const collapse = (text: string) => text.replace(/\s+/g, " ").trim();
const withoutSpace = (text: string) => text.replace(/\s+/g, "");

/** The first `limit` characters (code points) of a text, reading no further than them. */
function firstChars(text: string, limit: number): string[] {
  const chars: string[] = [];
  if (limit <= 0) return chars;
  for (const ch of text) {
    chars.push(ch);
    if (chars.length === limit) break;
  }
  return chars;
}
function cut(text: string, limit: number): string {
  const chars = firstChars(text, limit + 1);
  return chars.length > limit ? chars.slice(0, limit).join("") : text;
}
const isLeadSurrogate = (unit: number) => unit >= 0xd800 && unit <= 0xdbff;
const isTrailSurrogate = (unit: number) => unit >= 0xdc00 && unit <= 0xdfff;
/** Code points, counted without building an array of them. */
function charCount(text: string): number {
  let count = text.length;
  for (let i = 1; i < text.length; i++) {
    if (isTrailSurrogate(text.charCodeAt(i)) && isLeadSurrogate(text.charCodeAt(i - 1))) count -= 1;
  }
  return count;
}
const isSpace = (ch: string) => /\s/.test(ch);

/**
 * The card's summary: the summary, else the body on one line and cut to 160 characters. Only
 * the body's opening is read, so a body of a megabyte costs what one of a page does.
 */
export function cardSummary(article: { summary?: unknown; body?: unknown }): string {
  const summary = typeof article.summary === "string" ? article.summary.trim() : "";
  if (summary) return summary;
  const body = typeof article.body === "string" ? article.body : "";
  let out = "";
  let count = 0;
  let gap = false; // white space seen since the last character kept
  for (const ch of body) {
    if (isSpace(ch)) {
      gap = count > 0;
      continue;
    }
    for (const kept of gap ? [" ", ch] : [ch]) {
      if (count === CARD_SUMMARY_CHARS) return `${out}…`;
      out += kept;
      count += 1;
    }
    gap = false;
  }
  return out;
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

/** Latin letters and common CJK ideographs, counted in one pass without a match array. */
function letterCounts(text: string): { latin: number; cjk: number } {
  let latin = 0;
  let cjk = 0;
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    if ((unit >= 0x41 && unit <= 0x5a) || (unit >= 0x61 && unit <= 0x7a)) latin += 1;
    else if (unit >= 0x4e00 && unit <= 0x9fff) cjk += 1;
  }
  return { latin, cjk };
}

/** Whether a fetched or carried text reads as the article itself. Lengths in UTF-16 units. */
export function isUsableFullText(text: string, summary: string | null | undefined): boolean {
  const flat = collapse(text);
  if (!flat) return false;
  const { latin, cjk } = letterCounts(flat);
  if (latin >= 40 && latin > 2 * cjk) return false;
  if (NOT_ARTICLE_TEXT.some((marker) => flat.includes(marker))) return false;
  const flatSummary = typeof summary === "string" ? collapse(summary) : "";
  if (flatSummary && flat === flatSummary) return false;
  const closed = CLOSING_MARKS.some((mark) => flat.endsWith(mark));
  if (flat.length < 200 && !closed) return false;
  if (flat.length >= 450 && flat.length <= 520 && !closed) return false;
  return true;
}

/**
 * A paragraph that holds its own opening twice, split in two with the repeat removed. Works on
 * the text's own offsets so a long paragraph is not copied into an array of characters.
 */
export function splitRepeatedParagraph(paragraph: string): string[] {
  const text = paragraph.trim();
  if (firstChars(text, 80).length < 80) return [text];
  const n = Math.min(48, Math.floor(charCount(text) / 3));
  const head = firstChars(text, n).join("");
  const at = text.indexOf(head, head.length);
  if (at < 0 || charCount(text.slice(0, at)) < n + 20) return [text];

  const first = text.slice(0, at).trim();
  let second = text.slice(at).trim();
  if (second.startsWith(first)) {
    second = second.slice(first.length).trim();
  } else {
    const firstKey = withoutSpace(first);
    if (withoutSpace(second).startsWith(firstKey)) second = dropNonSpace(second, charCount(firstKey)).trim();
  }
  return second ? [first, second] : [first];
}

/** Removes leading characters until `count` non-white-space characters have passed. */
function dropNonSpace(text: string, count: number): string {
  let passed = 0;
  let i = 0;
  for (const ch of text) {
    if (passed >= count) break;
    if (!isSpace(ch)) passed += 1;
    i += ch.length;
  }
  return text.slice(i);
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
    const head = firstChars(key, KEY_PREFIX_CHARS);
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
