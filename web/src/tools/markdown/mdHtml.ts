// Markdown ↔ HTML: static markup from the Markdown renderer, and turndown (loaded on first use) back.
import { renderToStaticMarkup } from "react-dom/server";
import type TurndownService from "turndown";
import { loadTurndown } from "@/tools/kit/libraries";
import { markdownElement } from "./markdownRender";

export type MdDirection = "md2html" | "html2md";

export const MD_DIRECTIONS: { id: MdDirection; label: string; placeholder: string }[] = [
  { id: "md2html", label: "Markdown → HTML", placeholder: "粘贴 Markdown" },
  { id: "html2md", label: "HTML → Markdown", placeholder: "粘贴 HTML" },
];
export const MD_HTML_NOTE = "Markdown 中的原生 HTML 默认按文本处理，不会执行";

export const MD_HTML_SAMPLES: Record<MdDirection, string> = {
  md2html: [
    "# 示例标题",
    "",
    "- 第一项",
    "- 第二项",
    "",
    "**加粗**、*斜体* 与 ~~删除线~~",
    "",
    "| 名称 | 数量 |",
    "| --- | --- |",
    "| 苹果 | 3 |",
    "",
    "```js",
    "console.log(\"hello\");",
    "```",
    "",
  ].join("\n"),
  html2md: "<h1>示例标题</h1>\n<ul>\n  <li>第一项</li>\n  <li>第二项</li>\n</ul>\n<p><strong>加粗段落</strong></p>\n",
};

export function markdownToHtml(text: string): string {
  if (text === "") return "";
  return renderToStaticMarkup(markdownElement(text));
}

/** A list marker followed by two or more spaces keeps a single one. */
export function tidyListMarkers(text: string): string {
  return text.replace(/^(\s*(?:[-*+]|\d+\.)) {2,}/gm, "$1 ");
}

// Built once, on the first conversion, and kept for the page's life.
let service: TurndownService | null = null;

async function turndownService(): Promise<TurndownService> {
  if (!service) {
    const { TurndownService: Service, gfm } = await loadTurndown();
    service ??= new Service({ headingStyle: "atx", codeBlockStyle: "fenced", bulletListMarker: "-" }).use(gfm);
  }
  return service;
}

export async function htmlToMarkdown(text: string): Promise<string> {
  if (text.trim() === "") return "";
  const td = await turndownService();
  return tidyListMarkers(td.turndown(text)).trim();
}
