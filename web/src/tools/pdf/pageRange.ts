import { fail, type Outcome } from "../result";

const SEPARATORS = /[,，\s]+/;
const RANGE = /^(\d+)[-–—~](\d+)$/;
const SINGLE = /^\d+$/;

const tokensOf = (text: string) => text.split(SEPARATORS).filter(Boolean);
const span = (a: number, b: number) => Array.from({ length: Math.abs(b - a) + 1 }, (_, i) => Math.min(a, b) + i);

/**
 * Pages (1-based) named by a range text such as "1-3,5" in the order written, each once;
 * an empty text names every page.
 */
export function parsePageRange(text: string, pageCount: number): Outcome<{ pages: number[] }> {
  if (pageCount <= 0) return fail("PDF 没有页面");
  if (text.trim() === "") return { ok: true, pages: span(1, pageCount) };
  const pages: number[] = [];
  const outside = (token: string) => fail(`页码超出范围（共 ${pageCount} 页）：${token}`);
  for (const token of tokensOf(text)) {
    const range = RANGE.exec(token);
    let taken: number[];
    if (range) {
      const [a, b] = [Number(range[1]), Number(range[2])];
      if (a < 1 || b < 1) return fail(`非法范围：${token}`);
      if (Math.max(a, b) > pageCount) return outside(token);
      taken = span(a, b);
    } else if (SINGLE.test(token)) {
      const n = Number(token);
      if (n < 1 || n > pageCount) return outside(token);
      taken = [n];
    } else {
      return fail(`非法范围：${token}`);
    }
    for (const p of taken) if (!pages.includes(p)) pages.push(p);
  }
  return pages.length > 0 ? { ok: true, pages } : fail("页面范围为空");
}

/** The forgiving reading of the rotate tool: what does not name pages of the file is skipped. */
export function lenientPages(text: string, pageCount: number): Set<number> {
  if (text.trim() === "") return new Set(span(1, Math.max(0, pageCount)).filter((p) => p >= 1));
  const pages = new Set<number>();
  const inside = (n: number) => n >= 1 && n <= pageCount;
  for (const token of tokensOf(text)) {
    const range = RANGE.exec(token);
    if (range) {
      const [a, b] = [Number(range[1]), Number(range[2])];
      if (inside(a) && inside(b)) span(a, b).forEach((p) => pages.add(p));
    } else if (SINGLE.test(token) && inside(Number(token))) pages.add(Number(token));
  }
  return pages;
}
