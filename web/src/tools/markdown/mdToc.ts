// 目录生成: a nested list of a Markdown text's headings with anchor links.
import { fail, succeed, type Outcome } from "../result";

export interface HeadingRecord {
  level: number;
  text: string;
  slug: string;
}
export interface TocOptions {
  maxLevel: number;
  withLinks: boolean;
  plainText: boolean;
}

export const TOC_DEFAULTS: TocOptions = { maxLevel: 3, withLinks: true, plainText: false };
export const TOC_SAMPLE = "# 标题 A\n\n## 子 1\n\n### x!\n\n## 子 2\n";
export const NO_HEADINGS = "没有找到标题";

const HEADING = /^(#{1,6})\s+(.*)$/;
const FENCE = /^(?:`{3,}|~{3,})/;

/** GitHub-style anchor: repeats of a slug get "-1", "-2", … in document order. */
export function headingSlug(text: string, counts: Map<string, number>): string {
  const base = text
    .trim()
    .toLowerCase()
    .replace(/\s+/g, "-")
    .replace(/[^\p{L}\p{N}\-_]/gu, "");
  const seen = counts.get(base) ?? 0;
  counts.set(base, seen + 1);
  return seen === 0 ? base : `${base}-${seen}`;
}

export function markdownHeadings(text: string): HeadingRecord[] {
  const headings: HeadingRecord[] = [];
  const counts = new Map<string, number>();
  let fenced = false;
  for (const line of text.split(/\r?\n/)) {
    if (FENCE.test(line)) {
      fenced = !fenced;
      continue;
    }
    if (fenced) continue;
    const m = HEADING.exec(line);
    if (!m) continue;
    const title = m[2].trim().replace(/\s+#+$/, "").trim();
    if (title === "") continue;
    headings.push({ level: m[1].length, text: title, slug: headingSlug(title, counts) });
  }
  return headings;
}

export function markdownToc(text: string, options: TocOptions): Outcome<{ toc: string; headings: HeadingRecord[] }> {
  const headings = markdownHeadings(text).filter((h) => h.level <= options.maxLevel);
  if (headings.length === 0) return fail(NO_HEADINGS);
  const top = Math.min(...headings.map((h) => h.level));
  const links = options.withLinks && !options.plainText;
  const toc = headings
    .map((h) => "  ".repeat(h.level - top) + (links ? `- [${h.text}](#${h.slug})` : `- ${h.text}`))
    .join("\n");
  return succeed({ toc, headings });
}
