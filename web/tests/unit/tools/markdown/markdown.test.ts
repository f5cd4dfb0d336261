import { markdownToHtml, htmlToMarkdown, tidyListMarkers, MD_HTML_SAMPLES } from "@/tools/markdown/mdHtml";
import { markdownHeadings, markdownToc, headingSlug, TOC_DEFAULTS, TOC_SAMPLE } from "@/tools/markdown/mdToc";

describe("markdownToHtml", () => {
  it("renders GFM tables, strikethrough and task lists as static markup", () => {
    const html = markdownToHtml("| a | b |\n| - | - |\n| 1 | 2 |\n\n~~gone~~\n\n- [x] done");
    expect(html).toContain("<table>");
    expect(html).toContain("<td>1</td>");
    expect(html).toContain("<del>gone</del>");
    expect(html).toMatch(/<input[^>]*type="checkbox"[^>]*checked/);
  });

  it("never turns raw HTML into markup", () => {
    const html = markdownToHtml('hi <script>alert(1)</script> <b onclick="x()">bold</b>');
    expect(html).not.toContain("<script");
    expect(html).not.toContain("<b ");
    expect(html).toContain("&lt;b onclick");
  });

  it("an empty text gives an empty output", () => {
    expect(markdownToHtml("")).toBe("");
  });
});

describe("htmlToMarkdown", () => {
  it("converts the sample with ATX headings and single-space dash bullets", async () => {
    expect(await htmlToMarkdown(MD_HTML_SAMPLES.html2md)).toBe("# 示例标题\n\n- 第一项\n- 第二项\n\n**加粗段落**");
  });

  it("converts GFM tables and strikethrough back", async () => {
    const md = await htmlToMarkdown("<table><thead><tr><th>a</th><th>b</th></tr></thead><tbody><tr><td>1</td><td>2</td></tr></tbody></table><p><del>x</del></p>");
    expect(md).toContain("| a | b |");
    expect(md).toContain("| 1 | 2 |");
    expect(md).toMatch(/~~?x~~?/);
  });

  it("round-trips the Markdown sample through HTML", async () => {
    const back = await htmlToMarkdown(markdownToHtml(MD_HTML_SAMPLES.md2html));
    expect(back).toContain("# 示例标题");
    expect(back).toContain("- 第一项\n- 第二项");
    expect(back).toContain("**加粗**");
    expect(back).toContain("| 名称 | 数量 |");
    expect(back).toContain('```js\nconsole.log("hello");\n```');
    expect(markdownToHtml(back)).toBe(markdownToHtml(MD_HTML_SAMPLES.md2html));
  });

  it("a blank text gives an empty output", async () => {
    expect(await htmlToMarkdown("  \n ")).toBe("");
  });

  it.each([
    ["-  a\n  *   b\n10.  c\n+ d", "- a\n  * b\n10. c\n+ d"],
    ["text  with  spaces", "text  with  spaces"],
  ])("tidyListMarkers(%j)", (text, want) => {
    expect(tidyListMarkers(text)).toBe(want);
  });
});

describe("md-toc", () => {
  const toc = (text: string, patch: Partial<typeof TOC_DEFAULTS> = {}) => {
    const r = markdownToc(text, { ...TOC_DEFAULTS, ...patch });
    return r.ok ? r.toc : r.error;
  };

  it("the sample gives four nested lines", () => {
    expect(toc(TOC_SAMPLE)).toBe("- [标题 A](#标题-a)\n  - [子 1](#子-1)\n    - [x!](#x)\n  - [子 2](#子-2)");
  });

  it("level 2 drops the x! line; plain text drops the links", () => {
    expect(toc(TOC_SAMPLE, { maxLevel: 2 })).toBe("- [标题 A](#标题-a)\n  - [子 1](#子-1)\n  - [子 2](#子-2)");
    expect(toc(TOC_SAMPLE, { plainText: true })).toBe("- 标题 A\n  - 子 1\n    - x!\n  - 子 2");
    expect(toc(TOC_SAMPLE, { withLinks: false })).toBe("- 标题 A\n  - 子 1\n    - x!\n  - 子 2");
  });

  it("ignores headings inside fenced blocks and numbers repeated slugs", () => {
    const text = "# intro\n```\n# not a heading\n```\n~~~\n## nor this\n~~~\n# intro\r\n## Intro ##\n####### seven";
    expect(markdownHeadings(text)).toEqual([
      { level: 1, text: "intro", slug: "intro" },
      { level: 1, text: "intro", slug: "intro-1" },
      { level: 2, text: "Intro", slug: "intro-2" },
    ]);
  });

  it("slugs are counted before the level filter", () => {
    expect(toc("### dup\n# dup", { maxLevel: 1 })).toBe("- [dup](#dup-1)");
  });

  it("only headings deeper than the maximum give 没有找到标题", () => {
    expect(toc("#### deep", { maxLevel: 3 })).toBe("没有找到标题");
    expect(toc("no headings\n#nospace")).toBe("没有找到标题");
  });

  it.each([
    ["Hello, World!", "hello-world"],
    ["  C++ 与 Rust_2 ", "c-与-rust_2"],
    ["Ünïcode  Straße", "ünïcode-straße"],
  ])("headingSlug(%j) is %s", (text, slug) => {
    expect(headingSlug(text, new Map())).toBe(slug);
  });
});
