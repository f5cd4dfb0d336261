import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import MarkdownPreviewTool from "@/tools/markdown/MarkdownPreviewTool";
import MdHtmlTool from "@/tools/markdown/MdHtmlTool";
import MdTocTool from "@/tools/markdown/MdTocTool";
import { click, renderTool, type, useFakeClipboard } from "../screenTesting";

const clipboard = useFakeClipboard();

describe("Markdown 预览", () => {
  it("starts from the default and renders a GFM table with cells; an HTML tag stays text", () => {
    renderTool(MarkdownPreviewTool);
    const pane = screen.getByRole("region", { name: "预览" });
    expect(within(pane).getByRole("heading", { level: 1 })).toHaveTextContent("标题");
    expect(within(pane).getByText("加粗").tagName).toBe("STRONG");

    type("Markdown", '| a | b |\n| --- | --- |\n| 1 | 2 |\n\n<b onclick="x()">粗</b> <script>alert(1)</script>');
    expect(within(pane).getAllByRole("cell").map((cell) => cell.textContent)).toEqual(["1", "2"]);
    expect(pane.querySelector("b, script")).toBeNull();
    expect(pane.textContent).toContain('<b onclick="x()">粗</b>');
  });

  it("takes the prefill instead of the default and clears", () => {
    renderTool(MarkdownPreviewTool, "## 剪贴板");
    expect(screen.getByLabelText("Markdown")).toHaveValue("## 剪贴板");
    expect(within(screen.getByRole("region", { name: "预览" })).getByRole("heading", { level: 2 })).toHaveTextContent("剪贴板");
    click("清空");
    expect(screen.getByRole("region", { name: "预览" })).toBeEmptyDOMElement();
  });
});

describe("Markdown ↔ HTML", () => {
  const inputText = () => (screen.getByLabelText("输入") as HTMLTextAreaElement).value;

  it("converts on 转换, swaps and converts back to the same Markdown", async () => {
    renderTool(MdHtmlTool);
    type("输入", "# 标题\n\n-  一项\n-  二项\n\n**粗**");
    click("转换");
    const html = "<h1>标题</h1>\n<ul>\n<li>一项</li>\n<li>二项</li>\n</ul>\n<p><strong>粗</strong></p>";
    expect(screen.getByLabelText("输出（只读）")).toHaveValue(html);

    click("交换");
    expect(screen.getByRole("button", { name: "HTML → Markdown" })).toHaveAttribute("aria-pressed", "true");
    expect(screen.getByLabelText("输入")).toHaveValue(html);
    expect(screen.getByPlaceholderText("粘贴 HTML")).toBe(screen.getByLabelText("输入"));
    click("转换");
    await waitFor(() => expect(screen.getByLabelText("输出（只读）")).toHaveValue("# 标题\n\n- 一项\n- 二项\n\n**粗**"), { timeout: 10000 });
  });

  it("loads each direction's sample with an empty output; copying shows its word until the direction changes", async () => {
    renderTool(MdHtmlTool);
    click("载入示例");
    expect(inputText()).toContain("| 名称 | 数量 |");
    click("转换");
    const output = screen.getByLabelText("输出（只读）") as HTMLTextAreaElement;
    expect(output.value).toContain("<table>");
    expect(output.value).toContain("<del>删除线</del>");
    click("复制结果");
    await screen.findByText("已复制");
    expect(clipboard.current.written).toEqual([output.value]);

    click("HTML → Markdown");
    expect(screen.queryByText("已复制")).toBeNull();
    expect(inputText()).toContain("| 名称 | 数量 |");
    click("载入示例");
    expect(inputText()).toContain("<h1>示例标题</h1>");
    expect(output).toHaveValue("");
    click("清空");
    expect(screen.getByLabelText("输入")).toHaveValue("");
    expect(screen.getByText("Markdown 中的原生 HTML 默认按文本处理，不会执行")).toBeInTheDocument();
  });

  it("an empty input gives an empty output in both directions", async () => {
    renderTool(MdHtmlTool);
    click("转换");
    expect(screen.getByLabelText("输出（只读）")).toHaveValue("");
    click("HTML → Markdown");
    type("输入", "   ");
    click("转换");
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(screen.getByLabelText("输出（只读）")).toHaveValue("");
  });
});

describe("目录生成", () => {
  it("builds the sample's linked outline live, down to the chosen level", async () => {
    renderTool(MdTocTool);
    click("示例");
    const toc = screen.getByLabelText("目录");
    expect(toc).toHaveValue("- [标题 A](#标题-a)\n  - [子 1](#子-1)\n    - [x!](#x)\n  - [子 2](#子-2)");
    fireEvent.change(screen.getByLabelText("最大层级"), { target: { value: "2" } });
    expect(toc).toHaveValue("- [标题 A](#标题-a)\n  - [子 1](#子-1)\n  - [子 2](#子-2)");
    click("复制");
    await screen.findByText("已复制");
    expect(clipboard.current.written).toEqual([(toc as HTMLTextAreaElement).value]);
  });

  it("纯文本列表 drops the links and disables 带链接", () => {
    renderTool(MdTocTool);
    click("示例");
    fireEvent.click(screen.getByLabelText("纯文本列表"));
    expect(screen.getByLabelText("带链接")).toBeDisabled();
    expect(screen.getByLabelText("带链接")).not.toBeChecked();
    expect(screen.getByLabelText("目录")).toHaveValue("- 标题 A\n  - 子 1\n    - x!\n  - 子 2");
  });

  it("says 没有找到标题 only while there is text, and disables copying", () => {
    renderTool(MdTocTool);
    expect(screen.queryByRole("alert")).toBeNull();
    type("Markdown", "```\n# 不是标题\n```\n#### 太深");
    expect(screen.getByRole("alert")).toHaveTextContent("没有找到标题");
    expect(screen.getByLabelText("目录")).toHaveValue("");
    expect(screen.getByRole("button", { name: "复制" })).toBeDisabled();
    click("清空");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
