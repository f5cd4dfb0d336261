// 繁简转换: Simplified and Traditional Chinese, three regional standards, with opencc loaded on first use.
import { loadOpenCC } from "@/tools/kit/libraries";

export type ChineseDirection = "s2t" | "t2s";
export type ChineseStandard = "cn" | "tw" | "hk";

export const CHINESE_DIRECTIONS: { id: ChineseDirection; label: string }[] = [
  { id: "s2t", label: "简 → 繁" },
  { id: "t2s", label: "繁 → 简" },
];
export const CHINESE_STANDARDS: { id: ChineseStandard; label: string }[] = [
  { id: "cn", label: "大陆" },
  { id: "tw", label: "台湾" },
  { id: "hk", label: "香港" },
];
export const TRADSIMP_DEFAULTS = { direction: "s2t" as ChineseDirection, standard: "tw" as ChineseStandard, live: true };
export const TRADSIMP_SAMPLES: Record<ChineseDirection, string> = {
  s2t: "汉字软件开发，云计算与机器学习。",
  t2s: "漢字軟體開發，雲計算與機器學習。",
};
export const TRADSIMP_DEBOUNCE_MS = 200;
export const CONVERSION_FAILED = "转换失败";

type Convert = (text: string) => string;
const converters = new Map<string, Promise<Convert>>();

/** One converter per direction and standard, built on first use and kept for the page's life. */
function converterFor(direction: ChineseDirection, standard: ChineseStandard): Promise<Convert> {
  const traditional = standard === "cn" ? "tw" : standard;
  const key = `${direction}:${traditional}`;
  let pending = converters.get(key);
  if (!pending) {
    pending = loadOpenCC().then((OpenCC) =>
      direction === "s2t"
        ? OpenCC.Converter({ from: "cn", to: traditional })
        : OpenCC.Converter({ from: traditional, to: "cn" }),
    );
    // A chunk that failed to load is tried again on the next conversion.
    pending.catch(() => converters.delete(key));
    converters.set(key, pending);
  }
  return pending;
}

export async function convertChinese(text: string, direction: ChineseDirection, standard: ChineseStandard): Promise<string> {
  if (text === "") return "";
  const convert = await converterFor(direction, standard);
  return convert(text);
}

/** The line shown for a failed conversion. */
export function conversionErrorText(error: unknown): string {
  return error instanceof Error && error.message ? error.message : CONVERSION_FAILED;
}
