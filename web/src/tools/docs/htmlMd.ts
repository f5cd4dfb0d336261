import type TurndownService from "turndown";
import { loadTurndown } from "../kit/libraries";
import { fail, type Outcome } from "../result";

export const HTML_MD_INTRO = "复杂页面的内联样式会丢失，只保留结构";
export const HTML_MD_PLACEHOLDER = "粘贴 HTML";
export const HTML_MD_SAMPLE =
  '<h1>标题</h1>\n<p>这是<strong>加粗</strong>和<em>斜体</em>。</p>\n<ul>\n  <li>一项</li>\n  <li>二项</li>\n</ul>\n<p><a href="https://example.com">链接</a></p>';
export const CLIPBOARD_UNREADABLE = "无法读取剪贴板";
const FAILED = "转换失败，请检查 HTML 是否有效";

let converter: Promise<TurndownService> | undefined;

/** One converter for the page's lifetime: ATX headings, fenced code, "-" bullets and the GFM rules. */
function loadConverter(): Promise<TurndownService> {
  converter ??= loadTurndown().then(
    ({ TurndownService: Service, gfm }) => {
      const service = new Service({ headingStyle: "atx", codeBlockStyle: "fenced", bulletListMarker: "-" });
      service.use(gfm);
      return service;
    },
    (error: unknown) => {
      // A failed fetch of the library is tried again on the next conversion.
      converter = undefined;
      throw error;
    },
  );
  return converter;
}

/** A list marker followed by two or more spaces keeps one. */
export function tidyListMarkers(markdown: string): string {
  return markdown.replace(/^(\s*[-*+]) {2,}/gm, "$1 ").replace(/^(\d+\.) {2,}/gm, "$1 ");
}

export async function htmlToMarkdown(html: string): Promise<Outcome<{ markdown: string }>> {
  const text = html.replace(/^\uFEFF/, "").replace(/\r\n?/g, "\n");
  if (!text.trim()) return { ok: true, markdown: "" };
  try {
    const service = await loadConverter();
    return { ok: true, markdown: tidyListMarkers(service.turndown(text)).trim() };
  } catch {
    return fail(FAILED);
  }
}
