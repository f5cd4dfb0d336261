import { fireEvent, screen } from "@testing-library/react";
import DupLineTool from "@/tools/compare/DupLineTool";
import KeywordDensityTool from "@/tools/compare/KeywordDensityTool";
import RegexTool from "@/tools/compare/RegexTool";
import SimilarityTool from "@/tools/compare/SimilarityTool";
import TextDiffTool from "@/tools/compare/TextDiffTool";
import TextRegexvisTool from "@/tools/compare/TextRegexvisTool";
import { click, renderTool, shown, tableRows, type, useFakeClipboard } from "../screenTesting";

const clipboard = useFakeClipboard();

describe("Diff 对比", () => {
  it("starts with the prefill as the original, shows marked chunks after 对比 and follows edits until 清空", () => {
    renderTool(TextDiffTool, "a\nb\nc\n");
    expect(screen.getByLabelText("原文")).toHaveValue("a\nb\nc\n");
    expect(screen.queryByLabelText("差异")).toBeNull();
    type("对照", "a\nB\nc\n");
    click("对比");
    expect(shown("差异")).toBe("  a\n- b\n+ B\n  c\n");
    const kinds = Array.from(screen.getByLabelText("差异").children, (chunk) => [chunk.getAttribute("data-kind"), chunk.className]);
    expect(kinds.map(([kind]) => kind)).toEqual(["equal", "remove", "add", "equal"]);
    expect(kinds[1][1]).toContain("text-vantu-error");
    expect(kinds[2][1]).toContain("text-vantu-success");

    type("对照", "a\nb\nc\n");
    expect(shown("差异")).toBe("  a\n  b\n  c\n");
    click("清空");
    expect(screen.getByLabelText("原文")).toHaveValue("");
    expect(screen.queryByLabelText("差异")).toBeNull();
  });
});

describe("正则测试", () => {
  it.each([
    ["the defaults", {}, "匹配 2 处：12、3"],
    ["flags filtered to the known letters", { flags: "gx" }, "匹配 2 处：12、3"],
    ["no match", { pattern: "[a-z]+" }, "匹配 0 处：没有"],
  ])("%s", (_name, change: { pattern?: string; flags?: string }, line) => {
    renderTool(RegexTool, "不收预填");
    expect(screen.getByLabelText("待匹配文本")).toHaveValue("订单 12 和 3");
    if (change.pattern !== undefined) type("正则", change.pattern);
    if (change.flags !== undefined) type("标志", change.flags);
    expect(screen.getByText(line)).toBeInTheDocument();
  });

  it("shows the engine's refusal for an unclosed group or a missing g flag", () => {
    renderTool(RegexTool);
    type("正则", "(\\d+");
    expect(screen.getByRole("alert").textContent).not.toBe("");
    type("正则", "\\d+");
    type("标志", "i");
    expect(screen.getByRole("alert").textContent).not.toBe("");
    type("标志", "gi");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("文本相似度", () => {
  it("computes the sample on 计算 and keeps the result until 示例", () => {
    renderTool(SimilarityTool);
    click("示例");
    expect(screen.getByLabelText("文本 A")).toHaveValue("kitten");
    expect(screen.getByLabelText("文本 B")).toHaveValue("sitting");
    click("计算");
    expect(shown("结果")).toBe("Levenshtein 距离：3\n相似度：57.14%\n字符 bigram Jaccard：22.22%\n完全相同：否");
    type("文本 B", "kitten");
    expect(shown("结果")).toContain("距离：3");
    click("示例");
    expect(screen.queryByLabelText("结果")).toBeNull();
  });

  it("reads A B and ab as the same with both options, and says when both are empty", () => {
    renderTool(SimilarityTool);
    click("计算");
    expect(screen.getByRole("alert")).toHaveTextContent("请输入两段文本");
    type("文本 A", "A B");
    type("文本 B", "ab");
    fireEvent.click(screen.getByLabelText("忽略大小写"));
    fireEvent.click(screen.getByLabelText("忽略空白"));
    click("计算");
    expect(screen.queryByRole("alert")).toBeNull();
    expect(shown("结果")).toContain("相似度：100%");
    expect(shown("结果")).toContain("完全相同：是");
  });
});

describe("关键词密度", () => {
  it("tabulates the top words live and copies the summary", async () => {
    renderTool(KeywordDensityTool);
    expect(screen.getByRole("alert")).toHaveTextContent("请输入正文");
    type("正文", "Don't stop, don't STOP the music");
    expect(screen.getByText("总词数：6")).toBeInTheDocument();
    expect(screen.getAllByRole("columnheader").map((cell) => cell.textContent)).toEqual(["词", "次数", "密度%", "首现"]);
    expect(tableRows("关键词")).toEqual([
      ["don't", "2", "33.33", "0"],
      ["stop", "2", "33.33", "6"],
      ["music", "1", "16.67", "27"],
    ]);
    click("复制结果");
    await screen.findByText("已复制");
    expect(clipboard.current.written).toEqual(["don't\t2\t33.33%\t首现 0\nstop\t2\t33.33%\t首现 6\nmusic\t1\t16.67%\t首现 27"]);
  });

  it("finds a given keyword inside a longer token and lists a missing one with 0 and -", () => {
    renderTool(KeywordDensityTool);
    type("正文", "你好世界");
    type(/指定关键词/, "好，再见");
    expect(tableRows("关键词")).toEqual([
      ["好", "1", "33.33", "1"],
      ["再见", "0", "0.00", "-"],
    ]);
  });
});

describe("重复行查找", () => {
  it("counts the sample's repeats, lists every line without 只显示重复项 and copies", async () => {
    renderTool(DupLineTool);
    expect(screen.getByRole("alert")).toHaveTextContent("请输入多行文本");
    expect(screen.getByRole("button", { name: "复制结果" })).toBeDisabled();
    click("示例");
    expect(screen.getByText("总行 5 · 唯一 3 · 重复行种 2")).toBeInTheDocument();
    expect(shown("重复行")).toBe("a ×2\nb ×2");
    fireEvent.click(screen.getByLabelText("只显示重复项"));
    expect(shown("重复行")).toBe("a ×2\nb ×2\nc ×1");
    click("复制结果");
    await screen.findByText("已复制");
    expect(clipboard.current.written).toEqual(["a ×2\nb ×2\nc ×1"]);
  });

  it("names empty lines and says when nothing repeats", () => {
    renderTool(DupLineTool);
    type("多行文本", "x\n\n\ny");
    expect(shown("重复行")).toBe("（空行） ×2");
    type("多行文本", "x\ny");
    expect(shown("重复行")).toBe("没有重复行");
    type("多行文本", "A\na ");
    fireEvent.click(screen.getByLabelText("忽略大小写"));
    fireEvent.click(screen.getByLabelText("忽略首尾空格"));
    expect(shown("重复行")).toBe("A ×2");
  });
});

describe("正则可视化", () => {
  it("outlines the default pattern with its groups and copies the outline", async () => {
    renderTool(TextRegexvisTool);
    expect(screen.getByText("捕获组 2 · 命名：year")).toBeInTheDocument();
    const outline = shown("结构").split("\n");
    expect(outline.slice(0, 4)).toEqual(["分组 #1 <year>: (?<year>", "  转义: \\d", "  量词: {4}", "分组结束: )"]);
    click("复制结构");
    await screen.findByText("已复制");
    expect(clipboard.current.written).toEqual([shown("结构")]);
  });

  it("shows an error with its position highlighted, the empty pattern, and 示例 restores the default", () => {
    renderTool(TextRegexvisTool);
    type("正则模式", "a{");
    expect(screen.getByRole("alert")).toHaveTextContent("量词括号未闭合");
    expect(screen.getByText(/^位置 1/)).toBeInTheDocument();
    expect(screen.getByText("{", { selector: "mark" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "复制结构" })).toBeDisabled();
    type("正则模式", "");
    expect(shown("结构")).toBe("（空模式）");
    expect(screen.getByText("捕获组 0")).toBeInTheDocument();
    click("示例");
    expect(screen.getByLabelText("正则模式")).toHaveValue("(?<year>\\d{4})-(\\d{2})");
  });
});
