// 汉字转拼音: pinyin with tone marks, without tones, or initials, with the converter loaded on first use.
import { loadPinyinPro } from "@/tools/kit/libraries";

export type PinyinMode = "tone" | "none" | "first";

export const PINYIN_MODES: { id: PinyinMode; label: string }[] = [
  { id: "tone", label: "带声调" },
  { id: "none", label: "无声调" },
  { id: "first", label: "首字母" },
];
export const PINYIN_DEFAULTS = { text: "汉字软件开发", mode: "tone" as PinyinMode, separator: " " };

export async function toPinyin(text: string, mode: PinyinMode, separator: string): Promise<string> {
  if (text === "") return "";
  const { pinyin } = await loadPinyinPro();
  if (mode === "first") {
    return pinyin(text, { pattern: "first", toneType: "none", type: "array", nonZh: "consecutive" }).join("");
  }
  const items = pinyin(text, { toneType: mode === "tone" ? "symbol" : "none", type: "array", nonZh: "consecutive" });
  return items.join(separator);
}
