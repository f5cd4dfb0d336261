// The markup and code tools' screens: starting texts, live results, options, copies and errors.
import { fireEvent, screen } from "@testing-library/react";
import AssetsMinifyTool from "@/tools/markup/AssetsMinifyTool";
import PxRemTool from "@/tools/markup/PxRemTool";
import SqlFormatTool from "@/tools/markup/SqlFormatTool";
import XmlFormatTool from "@/tools/markup/XmlFormatTool";
import XmlJsonTool from "@/tools/markup/XmlJsonTool";
import { clickAndSettle, renderTool, type, useFakeClipboard } from "../screenTesting";

const fake = useFakeClipboard();

const box = (name: string) => screen.getByRole("textbox", { name });

describe("starting texts", () => {
  it.each([
    ["xml-json", XmlJsonTool, "输入", '<root>\n  <a x="1">hi</a>\n  <b>2</b>\n</root>'],
    ["xml-format", XmlFormatTool, "XML", "<a><b>1</b></a>"],
    ["sql-format", SqlFormatTool, "SQL", ""],
    ["assets-minify", AssetsMinifyTool, "源码", "/* c */\n.a { color: red; }"],
    ["px-rem", PxRemTool, "数值", "32"],
  ])("%s starts with its sample, or the prefill when there is one", (_, Tool, name, sample) => {
    const { unmount } = renderTool(Tool);
    expect(box(name)).toHaveValue(sample);
    unmount();
    renderTool(Tool, "<x/>");
    expect(box(name)).toHaveValue("<x/>");
  });
});

describe("xml-json", () => {
  it("converts on 转换 both ways, restores the sample and copies", async () => {
    renderTool(XmlJsonTool);
    await clickAndSettle("转换");
    const result = () => screen.getByRole("status", { name: "结果" });
    expect(JSON.parse(result().textContent!)).toEqual({ root: { a: { "@x": "1", "#text": "hi" }, b: "2" } });
    await clickAndSettle("复制");
    expect(fake.current.written).toHaveLength(1);
    expect(screen.getByText("已复制")).toBeInTheDocument();

    fireEvent.click(screen.getByRole("button", { name: "JSON → XML" }));
    type("输入", '{"a": {"@id": "1", "b": [1, 2]}}');
    await clickAndSettle("转换");
    expect(result().textContent).toBe('<a id="1">\n  <b>1</b>\n  <b>2</b>\n</a>');
    type("输入", "[1]");
    await clickAndSettle("转换");
    expect(screen.getByRole("alert")).toHaveTextContent("根须为对象，且通常只有一个根键");
    expect(result()).toBeEmptyDOMElement();

    await clickAndSettle("示例");
    expect(screen.getByRole("button", { name: "XML → JSON" })).toHaveAttribute("aria-pressed", "true");
    expect(screen.queryByRole("alert")).toBeNull();
    type("输入", "<a x=1/>");
    await clickAndSettle("转换");
    expect(screen.getByRole("alert")).toHaveTextContent("属性值须用引号包裹（位置 5）");
    await clickAndSettle("清空");
    expect(box("输入")).toHaveValue("");
  });
});

describe("xml-format", () => {
  it("follows the input, the mode and the indent", async () => {
    renderTool(XmlFormatTool, "<a><!-- c --><b>1</b><b>2</b></a>");
    expect(box("输出")).toHaveValue("<a>\n  <b>1</b>\n  <b>2</b>\n</a>");
    type("缩进", "4");
    expect(box("输出")).toHaveValue("<a>\n    <b>1</b>\n    <b>2</b>\n</a>");
    type("模式", "minify");
    expect(screen.queryByLabelText("缩进")).toBeNull();
    expect(box("输出")).toHaveValue("<a><b>1</b><b>2</b></a>");
    await clickAndSettle("复制结果");
    expect(fake.current.written).toEqual(["<a><b>1</b><b>2</b></a>"]);
    type("XML", "<a></b>");
    expect(screen.getByRole("alert")).toHaveTextContent("标签不匹配：期望 </a>，实际 </b>");
    expect(box("输出")).toHaveValue("");
    type("XML", "  ");
    expect(screen.queryByRole("alert")).toBeNull();
    await clickAndSettle("填入样例");
    expect(box("输出")).toHaveValue("<a><b>1</b></a>");
  });
});

describe("sql-format", () => {
  it("asks for SQL, then formats the sample live with the chosen indent and keyword case", async () => {
    renderTool(SqlFormatTool);
    expect(screen.getByText("简化格式化器，不解析完整 SQL 方言")).toBeInTheDocument();
    expect(screen.getByRole("alert")).toHaveTextContent("请输入 SQL");
    await clickAndSettle("示例");
    const result = () => screen.getByRole("status", { name: "格式化结果" }).textContent;
    expect(result()).toBe("SELECT a, b\nFROM t\nWHERE a = 1\n  AND b = 2\nORDER BY a DESC");
    type("缩进", "4");
    type("关键字", "lower");
    expect(result()).toBe("select a, b\nfrom t\nwhere a = 1\n    and b = 2\norder by a desc");
    await clickAndSettle("复制");
    expect(fake.current.written).toEqual([result()]);
    await clickAndSettle("清空");
    expect(screen.getByRole("alert")).toHaveTextContent("请输入 SQL");
  });
});

describe("assets-minify", () => {
  it("minifies the sample with its sizes, follows the type and copies", async () => {
    renderTool(AssetsMinifyTool);
    expect(screen.getByText("保守压缩，不保证生产级压缩率；不改语义、不做变量重命名")).toBeInTheDocument();
    expect(box("压缩结果")).toHaveValue(".a{color:red}");
    expect(screen.getByText("26 → 13 字节，压缩率 50%")).toBeInTheDocument();
    type("类型", "js");
    type("源码", "let a = 1; // one\n\n\nlet b = 2;");
    expect(box("压缩结果")).toHaveValue("let a = 1;\nlet b = 2;");
    await clickAndSettle("复制结果");
    expect(fake.current.written).toEqual(["let a = 1;\nlet b = 2;"]);
    type("源码", " ");
    expect(box("压缩结果")).toHaveValue("");
    expect(screen.queryByText(/字节，压缩率/)).toBeNull();
    await clickAndSettle("填入样例");
    expect(screen.getByLabelText("类型")).toHaveValue("css");
  });
});

describe("px-rem", () => {
  it.each([
    ["18", "16", "px-to-rem", "18px = 1.125rem（根 16px）"],
    ["10", "3", "px-to-rem", "10px = 3.333333rem（根 3px）"],
    ["", "16", "px-to-rem", "0px = 0rem（根 16px）"],
    ["1.5", "20", "rem-to-px", "1.5rem = 30px（根 20px）"],
  ])("%s with root %s (%s) reads %s", (value, root, direction, line) => {
    renderTool(PxRemTool);
    type("数值", value);
    type("根字号 (px)", root);
    type("方向", direction);
    expect(screen.getByText(line)).toBeInTheDocument();
  });

  it.each([
    ["abc", "16", "请输入有效数值"],
    ["1", "0", "根字号须为正数"],
  ])("%s with root %s says %s", (value, root, error) => {
    renderTool(PxRemTool);
    type("数值", value);
    type("根字号 (px)", root);
    expect(screen.getByRole("alert")).toHaveTextContent(error);
  });

  it("lists the tokens for the root, and a token sets the value in px → rem", async () => {
    renderTool(PxRemTool);
    type("根字号 (px)", "8");
    type("方向", "rem-to-px");
    expect(screen.getByRole("button", { name: "24px / 3rem" })).toBeInTheDocument();
    type("根字号 (px)", "-1");
    expect(screen.getByRole("button", { name: "24px / 1.5rem" })).toBeInTheDocument();
    type("根字号 (px)", "16");
    await clickAndSettle("24px / 1.5rem");
    expect(screen.getByLabelText("方向")).toHaveValue("px-to-rem");
    expect(screen.getByText("24px = 1.5rem（根 16px）")).toBeInTheDocument();
    await clickAndSettle("复制");
    expect(fake.current.written).toEqual(["1.5rem"]);
  });
});
