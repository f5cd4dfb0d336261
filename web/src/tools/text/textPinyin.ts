// 汉字转拼音: pinyin with tone marks, without tones, or initials, with the converter loaded on first use.

export type PinyinMode = "tone" | "none" | "first";

export const PINYIN_MODES: { id: PinyinMode; label: string }[] = [
  { id: "tone", label: "带声调" },
  { id: "none", label: "无声调" },
  { id: "first", label: "首字母" },
];
export const PINYIN_DEFAULTS = { text: "汉字软件开发", mode: "tone" as PinyinMode, separator: " " };

let library: Promise<typeof import("pinyin-pro")> | null = null;

function loadPinyin(): Promise<typeof import("pinyin-pro")> {
  if (!library) {
    library = import("pinyin-pro");
    library.catch(() => {
      library = null;
    });
  }
  return library;
}

export async function toPinyin(text: string, mode: PinyinMode, separator: string): Promise<string> {
  if (text === "") return "";
  const { pinyin } = await loadPinyin();
  if (mode === "first") {
    return pinyin(text, { pattern: "first", toneType: "none", type: "array", nonZh: "consecutive" }).join("");
  }
  const items = pinyin(text, { toneType: mode === "tone" ? "symbol" : "none", type: "array", nonZh: "consecutive" });
  return items.join(separator);
}
