import { minifyCss } from "./cssMinify";
import { minifyHtml } from "./htmlMinify";
import { minifyJs } from "./jsMinify";

export type AssetType = "html" | "css" | "js";
export type Minified = { output: string; inputBytes: number; outputBytes: number; ratio: number; statLine: string };

export const MINIFY_INTRO = "保守压缩，不保证生产级压缩率；不改语义、不做变量重命名";
export const MINIFY_SAMPLE = { type: "css" as AssetType, text: "/* c */\n.a { color: red; }" };

const MINIFIERS: Record<AssetType, (src: string) => string> = { html: minifyHtml, css: minifyCss, js: minifyJs };

const utf8Length = (s: string) => new TextEncoder().encode(s).length;

/** Percent saved, with one decimal; 0 for an empty input. */
export function minifyRatio(inputBytes: number, outputBytes: number): number {
  return inputBytes === 0 ? 0 : Math.round((1 - outputBytes / inputBytes) * 1000) / 10;
}

/** The minified text with its sizes; null for a blank input, which shows nothing. */
export function minifyAssets(type: AssetType, text: string): Minified | null {
  if (!text.trim()) return null;
  const output = MINIFIERS[type](text);
  const inputBytes = utf8Length(text);
  const outputBytes = utf8Length(output);
  const ratio = minifyRatio(inputBytes, outputBytes);
  return { output, inputBytes, outputBytes, ratio, statLine: `${inputBytes} → ${outputBytes} 字节，压缩率 ${ratio}%` };
}
