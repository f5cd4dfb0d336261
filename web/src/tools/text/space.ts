// 去空格换行: removes invisible characters, tabs, surplus spaces and blank lines.

export interface SpaceOptions {
  trim: boolean;
  mergeSpaces: boolean;
  removeEmptyLines: boolean;
  removeAllSpaces: boolean;
  removeTabs: boolean;
  removeInvisible: boolean;
}

export const SPACE_OPTIONS: { key: keyof SpaceOptions; label: string; default: boolean }[] = [
  { key: "trim", label: "去首尾空格", default: true },
  { key: "mergeSpaces", label: "合并连续空格", default: true },
  { key: "removeEmptyLines", label: "删除空行", default: true },
  { key: "removeAllSpaces", label: "删除所有空格", default: false },
  { key: "removeTabs", label: "删除制表符", default: false },
  { key: "removeInvisible", label: "删除不可见字符", default: false },
];
export const SPACE_DEFAULTS = Object.fromEntries(SPACE_OPTIONS.map((o) => [o.key, o.default])) as unknown as SpaceOptions;
export const SPACE_PLACEHOLDER = "粘贴要整理的文本";
export const SPACE_NOTE = "只处理排版字符，不改动中文标点；合并空格时保留行首一个缩进空格";
/** Two short lines with doubled, leading and trailing spaces, a blank line and a tab. */
export const SPACE_SAMPLE = "  a  b \n\n \tc  ";

const INVISIBLE = /[\u200B\u200C\u200D\uFEFF\u00A0\u3000]/g;
// Layout white space only; the full-width and no-break spaces belong to "删除不可见字符".
const LAYOUT_SPACE_RUN = /[ \t\r\f\v]+/g;

export function tidySpaces(text: string, options: SpaceOptions): string {
  let out = text;
  if (options.removeInvisible) out = out.replace(INVISIBLE, "");
  if (options.removeTabs) out = out.replace(/\t/g, "");
  if (options.removeAllSpaces) out = out.replace(/ /g, "");
  if (options.mergeSpaces) out = out.replace(LAYOUT_SPACE_RUN, " ");
  if (options.removeEmptyLines) out = out.split("\n").filter((l) => l.trim() !== "").join("\n");
  if (options.trim) out = out.replace(/[ \t]+$/gm, "").trim();
  return out;
}

/** The length line, in UTF-16 units. */
export function spaceLengthLine(input: string, output: string): string {
  return `${input.length} → ${output.length} 字符`;
}
