// Markdown rendering shared by the preview pane and the HTML converter: GFM, raw HTML kept as text.
import { createElement, type ReactElement } from "react";
import Markdown from "react-markdown";
import remarkGfm from "remark-gfm";

const REMARK_PLUGINS = [remarkGfm];

/** The rendered element; raw HTML in the text is never turned into markup. */
export function markdownElement(text: string): ReactElement {
  return createElement(Markdown, { remarkPlugins: REMARK_PLUGINS }, text);
}
