// 文本去空行: removes blank lines.

export const STRIP_BLANK_PLACEHOLDER = "粘贴文本";

export function stripBlankLines(text: string): string {
  return text
    .split(/\r?\n/)
    .filter((line) => /\S/.test(line))
    .join("\n");
}
