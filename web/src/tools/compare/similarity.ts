// 文本相似度: Levenshtein distance, similarity and bigram Jaccard.
import { fixed } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";

export const SIMILARITY_MAX_LENGTH = 10000;
export const SIMILARITY_SAMPLE = { a: "kitten", b: "sitting" };
export const SIMILARITY_NOTE = "相似度 100% 表示完全一致；忽略大小写/空白可选";

export interface SimilarityOptions {
  ignoreCase: boolean;
  ignoreSpace: boolean;
}
export interface SimilarityResult {
  distance: number;
  similarityPercent: number;
  jaccard: number;
  identical: boolean;
}

/** Edit distance over UTF-16 units with two rolling rows. */
export function levenshtein(a: string, b: string): number {
  if (a.length < b.length) [a, b] = [b, a];
  let previous = Array.from({ length: b.length + 1 }, (_, j) => j);
  let current = new Array<number>(b.length + 1);
  for (let i = 1; i <= a.length; i++) {
    current[0] = i;
    for (let j = 1; j <= b.length; j++) {
      const substitute = previous[j - 1] + (a.charCodeAt(i - 1) === b.charCodeAt(j - 1) ? 0 : 1);
      current[j] = Math.min(previous[j] + 1, current[j - 1] + 1, substitute);
    }
    [previous, current] = [current, previous];
  }
  return previous[b.length];
}

function bigrams(s: string): Set<string> {
  if (s.length === 1) return new Set([s]);
  const set = new Set<string>();
  for (let i = 0; i + 1 < s.length; i++) set.add(s.slice(i, i + 2));
  return set;
}

export function bigramJaccard(a: string, b: string): number {
  if (a === "" && b === "") return 1;
  const x = bigrams(a);
  const y = bigrams(b);
  let shared = 0;
  for (const piece of x) if (y.has(piece)) shared++;
  const union = x.size + y.size - shared;
  return union === 0 ? 0 : shared / union;
}

export function textSimilarity(a: string, b: string, options: SimilarityOptions): Outcome<SimilarityResult> {
  if (a === "" && b === "") return fail("请输入两段文本");
  if (a.length > SIMILARITY_MAX_LENGTH || b.length > SIMILARITY_MAX_LENGTH) {
    return fail(`单段最长 ${SIMILARITY_MAX_LENGTH.toLocaleString("en-US")} 字符`);
  }
  const normalise = (s: string) => {
    let out = options.ignoreCase ? s.toLowerCase() : s;
    if (options.ignoreSpace) out = out.replace(/\s/g, "");
    return out;
  };
  const x = normalise(a);
  const y = normalise(b);
  const distance = levenshtein(x, y);
  const longer = Math.max(x.length, y.length);
  const similarityPercent = longer === 0 ? 100 : Math.round((1 - distance / longer) * 10000) / 100;
  return succeed({ distance, similarityPercent, jaccard: bigramJaccard(x, y), identical: x === y });
}

export function similarityLines(r: SimilarityResult): string[] {
  return [
    `Levenshtein 距离：${r.distance}`,
    `相似度：${r.similarityPercent}%`,
    `字符 bigram Jaccard：${fixed(r.jaccard * 100, 2)}%`,
    `完全相同：${r.identical ? "是" : "否"}`,
  ];
}
