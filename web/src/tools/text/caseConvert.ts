// 大小写转换: eight case styles at once.

export interface CaseStyles {
  upper: string;
  lower: string;
  title: string;
  sentence: string;
  camel: string;
  pascal: string;
  snake: string;
  kebab: string;
  note: string;
  allLabeled: string;
}

export const CASE_LABELS: [Exclude<keyof CaseStyles, "note" | "allLabeled">, string][] = [
  ["upper", "全大写"],
  ["lower", "全小写"],
  ["title", "Title Case"],
  ["sentence", "句首大写"],
  ["camel", "camelCase"],
  ["pascal", "PascalCase"],
  ["snake", "snake_case"],
  ["kebab", "kebab-case"],
];
export const CASE_DEFAULT = "hello world";

const LATIN = /[A-Za-z]/;

export function splitWords(text: string): string[] {
  return text
    .trim()
    .split(/[\s\-_]+/)
    .flatMap((piece) =>
      piece
        .replace(/([\p{Ll}\d])(\p{Lu})/gu, "$1 $2")
        .replace(/(\p{Lu}+)(\p{Lu}\p{Ll})/gu, "$1 $2")
        .replace(/([A-Za-z])(\d)/g, "$1 $2")
        .replace(/(\d)([A-Za-z])/g, "$1 $2")
        .split(" "),
    )
    .filter((w) => w !== "");
}

const capitalise = (w: string) => w.charAt(0).toUpperCase() + w.slice(1);

export function caseStyles(text: string): CaseStyles {
  if (text.trim() === "") {
    return { upper: "", lower: "", title: "", sentence: "", camel: "", pascal: "", snake: "", kebab: "", note: "", allLabeled: "" };
  }
  const words = splitWords(text);
  const trimmed = text.trim();
  const lowerTrimmed = trimmed.toLowerCase();
  const firstLatin = lowerTrimmed.search(LATIN);
  const sentence =
    firstLatin < 0
      ? lowerTrimmed
      : lowerTrimmed.slice(0, firstLatin) + lowerTrimmed.charAt(firstLatin).toUpperCase() + lowerTrimmed.slice(firstLatin + 1);
  const styles = {
    upper: text.toUpperCase(),
    lower: text.toLowerCase(),
    title: words.map((w) => (LATIN.test(w) ? capitalise(w.toLowerCase()) : w)).join(" "),
    sentence,
    camel: trimmed,
    pascal: trimmed,
    snake: trimmed,
    kebab: trimmed,
    note: "仅转换英文单词",
  };
  if (LATIN.test(text) && words.length > 0) {
    const lower = words.map((w) => w.toLowerCase());
    styles.camel = lower[0] + lower.slice(1).map(capitalise).join("");
    styles.pascal = lower.map(capitalise).join("");
    styles.snake = lower.join("_");
    styles.kebab = lower.join("-");
    styles.note = "";
  }
  const allLabeled = CASE_LABELS.map(([key, label]) => `${label}: ${styles[key]}`).join("\n");
  return { ...styles, allLabeled };
}
