// 字数统计: characters, CJK characters, words, lines and UTF-8 bytes.

export interface TextStats {
  chars: number;
  charsNoSpace: number;
  cjkChars: number;
  words: number;
  lines: number;
  nonEmptyLines: number;
  bytes: number;
}

export const TEXT_STAT_LABELS: [keyof TextStats, string][] = [
  ["chars", "字符（含空白）"],
  ["charsNoSpace", "字符（不含空白）"],
  ["cjkChars", "中日韩字符"],
  ["words", "词数"],
  ["lines", "行数"],
  ["nonEmptyLines", "非空行"],
  ["bytes", "UTF-8 字节"],
];
export const WORD_COUNT_PLACEHOLDER = "粘贴要统计的文本";

const CJK_UNIT = /[\u3400-\u9FFF\uF900-\uFAFF]/g;
const WORDLIKE = /[A-Za-z0-9\u3400-\u9FFF]/;

export function textStats(text: string): TextStats {
  if (text === "") return { chars: 0, charsNoSpace: 0, cjkChars: 0, words: 0, lines: 0, nonEmptyLines: 0, bytes: 0 };
  const lines = text.split(/\r\n|\r|\n/);
  const trimmed = text.trim();
  return {
    chars: [...text].length,
    charsNoSpace: [...text.replace(/\s/g, "")].length,
    cjkChars: text.match(CJK_UNIT)?.length ?? 0,
    words: trimmed === "" ? 0 : trimmed.split(/\s+/).filter((piece) => WORDLIKE.test(piece)).length,
    lines: lines.length,
    nonEmptyLines: lines.filter((l) => l.trim() !== "").length,
    bytes: new TextEncoder().encode(text).length,
  };
}

/** "复制统计": one line per tile. */
export function statsCopyText(stats: TextStats): string {
  return TEXT_STAT_LABELS.map(([key, label]) => `${label}: ${stats[key]}`).join("\n");
}
