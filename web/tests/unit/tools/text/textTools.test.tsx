import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import CaseConvertTool from "@/tools/text/CaseConvertTool";
import DedupeSortTool from "@/tools/text/DedupeSortTool";
import SpaceTool from "@/tools/text/SpaceTool";
import StripBlankTool from "@/tools/text/StripBlankTool";
import TextPinyinTool from "@/tools/text/TextPinyinTool";
import TextReplaceTool from "@/tools/text/TextReplaceTool";
import TextTradsimpTool from "@/tools/text/TextTradsimpTool";
import WordCountTool from "@/tools/text/WordCountTool";
import { click, renderTool, shown, type, useFakeClipboard } from "../screenTesting";

// The converters are the real ones unless a test makes the next call fail.
const failing = vi.hoisted(() => ({ tradsimp: false, pinyin: false }));
vi.mock("@/tools/text/textTradsimp", async (importOriginal) => {
  const real = await importOriginal<typeof import("@/tools/text/textTradsimp")>();
  return {
    ...real,
    convertChinese: (...args: Parameters<typeof real.convertChinese>) =>
      failing.tradsimp ? Promise.reject(new Error("词典加载失败")) : real.convertChinese(...args),
  };
});
vi.mock("@/tools/text/textPinyin", async (importOriginal) => {
  const real = await importOriginal<typeof import("@/tools/text/textPinyin")>();
  return {
    ...real,
    toPinyin: (...args: Parameters<typeof real.toPinyin>) => (failing.pinyin ? Promise.reject("") : real.toPinyin(...args)),
  };
});

const clipboard = useFakeClipboard();
afterEach(() => {
  failing.tradsimp = false;
  failing.pinyin = false;
});

describe("字数统计", () => {
  it("counts the prefill live, copies one line per tile and clears", async () => {
    renderTool(WordCountTool, "你好 world 123");
    expect(screen.getByPlaceholderText("粘贴要统计的文本")).toHaveValue("你好 world 123");
    const tiles = ["字符（含空白）", "字符（不含空白）", "中日韩字符", "词数", "行数", "非空行", "UTF-8 字节"].map(shown);
    expect(tiles).toEqual(["12", "10", "2", "3", "1", "1", "16"]);

    click("复制统计");
    expect(await screen.findByText("已复制")).toBeInTheDocument();
    expect(clipboard.current.written).toEqual([
      "字符（含空白）: 12\n字符（不含空白）: 10\n中日韩字符: 2\n词数: 3\n行数: 1\n非空行: 1\nUTF-8 字节: 16",
    ]);

    type("文本", "a\n");
    expect(shown("行数")).toBe("2");
    click("清空");
    expect(shown("字符（含空白）")).toBe("0");
  });
});

describe("去重排序", () => {
  it("works only on 处理, with the pills deciding how", async () => {
    renderTool(DedupeSortTool, "b\na\nB\na");
    expect(shown("结果")).toBe("");
    click("处理");
    expect(shown("结果")).toBe("a\nb\nB");
    click("忽略大小写");
    expect(shown("结果")).toBe("a\nb\nB");
    click("处理");
    expect(shown("结果")).toBe("a\nb");
    click("不排序");
    click("去重");
    click("处理");
    expect(shown("结果")).toBe("b\na\nB\na");
    expect(screen.getByRole("button", { name: "去重" })).toHaveAttribute("aria-pressed", "false");

    click("复制");
    await screen.findByText("已复制");
    expect(clipboard.current.written).toEqual(["b\na\nB\na"]);
    click("清空");
    expect(screen.getByPlaceholderText("每行一条，粘贴列表")).toHaveValue("");
    expect(shown("结果")).toBe("");
    expect(screen.getByRole("button", { name: "复制" })).toBeDisabled();
  });
});

describe("文本去空行", () => {
  it("previews live; the button keeps the result in the box and copies it", async () => {
    renderTool(StripBlankTool, "不收预填");
    const box = screen.getByPlaceholderText("粘贴文本");
    expect(box).toHaveValue("");
    type("文本", "a\r\n\r\n b\n \t\nc");
    expect(shown("预览")).toBe("a\n b\nc");
    click("去掉空行并复制");
    expect(box).toHaveValue("a\n b\nc");
    expect(await screen.findByText("已复制")).toBeInTheDocument();
    expect(clipboard.current.written).toEqual(["a\n b\nc"]);
  });

  it("shows 复制失败 when the clipboard refuses, and still keeps the result", async () => {
    clipboard.current.failWrites();
    renderTool(StripBlankTool);
    type("文本", "x\n\ny");
    click("去掉空行并复制");
    expect(await screen.findByText("复制失败")).toBeInTheDocument();
    expect(screen.getByPlaceholderText("粘贴文本")).toHaveValue("x\ny");
  });
});

describe("去空格换行", () => {
  it("tidies the sample, counts both lengths and follows the options", async () => {
    renderTool(SpaceTool);
    click("示例");
    expect(shown("结果")).toBe("a b\n c");
    expect(screen.getByText("14 → 6 字符")).toBeInTheDocument();
    fireEvent.click(screen.getByLabelText("删除所有空格"));
    expect(shown("结果")).toBe("ab\n c");
    type("原文", "x\u3000y");
    expect(shown("结果")).toBe("x\u3000y");
    fireEvent.click(screen.getByLabelText("删除不可见字符"));
    expect(shown("结果")).toBe("xy");
    click("复制");
    await screen.findByText("已复制");
    expect(clipboard.current.written).toEqual(["xy"]);
    click("清空");
    expect(screen.getByText("0 → 0 字符")).toBeInTheDocument();
    expect(screen.getByText("只处理排版字符，不改动中文标点；合并空格时保留行首一个缩进空格")).toBeInTheDocument();
  });
});

describe("大小写转换", () => {
  it("shows the eight styles of the default, copies one row or all of them", async () => {
    renderTool(CaseConvertTool);
    expect(screen.getByLabelText("输入文本")).toHaveValue("hello world");
    const rows = ["全大写", "全小写", "Title Case", "句首大写", "camelCase", "PascalCase", "snake_case", "kebab-case"].map(shown);
    expect(rows).toEqual(["HELLO WORLD", "hello world", "Hello World", "Hello world", "helloWorld", "HelloWorld", "hello_world", "hello-world"]);
    click("复制 camelCase");
    await screen.findByText("已复制");
    click("一键复制全部");
    await waitFor(() => expect(clipboard.current.written).toHaveLength(2));
    expect(clipboard.current.written[0]).toBe("helloWorld");
    expect(clipboard.current.written[1].split("\n")[6]).toBe("snake_case: hello_world");
  });

  it("notes Chinese-only text and shows a dash with copying disabled while empty", () => {
    renderTool(CaseConvertTool);
    type("输入文本", "中文");
    expect(screen.getByText("仅转换英文单词")).toBeInTheDocument();
    expect(shown("snake_case")).toBe("中文");
    type("输入文本", "  ");
    expect(shown("全大写")).toBe("—");
    expect(screen.getByRole("button", { name: "复制 全大写" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "一键复制全部" })).toBeDisabled();
  });
});

describe("繁简转换", () => {
  // opencc's Taiwan standard without its phrase table, as Debian's `opencc -c s2tw.json` converts.
  it("converts the sample live to Taiwan's standard and again when the direction changes", async () => {
    renderTool(TextTradsimpTool);
    const output = screen.getByLabelText("输出");
    await waitFor(() => expect(output).toHaveValue("漢字軟件開發，雲計算與機器學習。"), { timeout: 10000 });
    expect(screen.queryByRole("button", { name: "转换" })).toBeNull();

    click("繁 → 简");
    click("示例");
    expect(screen.getByLabelText("输入")).toHaveValue("漢字軟體開發，雲計算與機器學習。");
    await waitFor(() => expect(output).toHaveValue("汉字软体开发，云计算与机器学习。"), { timeout: 10000 });

    click("复制");
    await screen.findByText("已复制");
    expect(clipboard.current.written).toEqual(["汉字软体开发，云计算与机器学习。"]);
    click("清空");
    expect(screen.getByLabelText("输入")).toHaveValue("");
    expect(output).toHaveValue("");
  });

  it("converts only on 转换 while live conversion is off; a failure keeps the output", async () => {
    renderTool(TextTradsimpTool);
    fireEvent.click(screen.getByLabelText("实时转换"));
    type("输入", "软件");
    await act(() => new Promise((resolve) => setTimeout(resolve, 300)));
    expect(screen.getByLabelText("输出")).toHaveValue("");
    click("转换");
    await waitFor(() => expect(screen.getByLabelText("输出")).toHaveValue("軟件"), { timeout: 10000 });

    failing.tradsimp = true;
    type("输入", "硬件");
    click("转换");
    expect(await screen.findByRole("alert")).toHaveTextContent("词典加载失败");
    expect(screen.getByLabelText("输出")).toHaveValue("軟件");
  });
});

describe("汉字转拼音", () => {
  it("converts on 转换 in each mode; the separator is hidden for initials", async () => {
    renderTool(TextPinyinTool);
    type("输入文本", "汉字");
    click("无声调");
    type("分隔符", "-");
    click("转换");
    await waitFor(() => expect(screen.getByLabelText("拼音")).toHaveValue("han-zi"), { timeout: 10000 });
    click("带声调");
    click("转换");
    await waitFor(() => expect(screen.getByLabelText("拼音")).toHaveValue("hàn-zì"));
    click("首字母");
    expect(screen.queryByLabelText("分隔符")).toBeNull();
    click("转换");
    await waitFor(() => expect(screen.getByLabelText("拼音")).toHaveValue("hz"));
    click("复制");
    await screen.findByText("已复制");
    expect(clipboard.current.written).toEqual(["hz"]);
  });

  it("shows 转换失败 for a failure without a message and keeps the result", async () => {
    renderTool(TextPinyinTool);
    click("首字母");
    click("转换");
    await waitFor(() => expect(screen.getByLabelText("拼音")).toHaveValue("hzrjkf"), { timeout: 10000 });
    failing.pinyin = true;
    click("转换");
    expect(await screen.findByRole("alert")).toHaveTextContent("转换失败");
    expect(screen.getByLabelText("拼音")).toHaveValue("hzrjkf");
    expect(screen.getByRole("button", { name: "转换" })).toBeEnabled();
  });
});

describe("搜索替换", () => {
  type Change = { regex?: boolean; caseSensitive?: boolean; find?: string; replace?: string };
  it.each<[string, Change, string, string]>([
    ["the defaults", {}, "hi world\nhi Vantu\nhi again", "替换 3 处"],
    ["case-sensitive", { caseSensitive: true }, "Hello world\nhi Vantu\nHELLO again", "替换 1 处"],
    ["a regular expression with a group", { regex: true, find: "(h)ello", replace: "$1i" }, "Hi world\nhi Vantu\nHi again", "替换 3 处"],
    ["part of a word without 全词", { find: "hell" }, "hio world\nhio Vantu\nhiO again", "替换 3 处"],
  ])("%s", (_name, change, preview, count) => {
    renderTool(TextReplaceTool);
    if (change.regex) fireEvent.click(screen.getByLabelText("正则"));
    if (change.caseSensitive) fireEvent.click(screen.getByLabelText("区分大小写"));
    if (change.find !== undefined) type("查找", change.find);
    if (change.replace !== undefined) type("替换为", change.replace);
    expect(screen.getByLabelText("预览")).toHaveValue(preview);
    expect(screen.getByText(count)).toBeInTheDocument();
  });

  it("全词 leaves a word that only contains the find text", () => {
    renderTool(TextReplaceTool);
    type("查找", "hell");
    fireEvent.click(screen.getByLabelText("全词"));
    expect(screen.getByLabelText("预览")).toHaveValue("Hello world\nhello Vantu\nHELLO again");
    expect(screen.getByText("替换 0 处")).toBeInTheDocument();
  });

  it("shows the compile error in place of the preview and its buttons", () => {
    renderTool(TextReplaceTool);
    fireEvent.click(screen.getByLabelText("正则"));
    type("查找", "[a");
    expect(screen.getByRole("alert").textContent).not.toBe("");
    expect(screen.queryByLabelText("预览")).toBeNull();
    expect(screen.queryByRole("button", { name: "复制结果" })).toBeNull();
  });

  it("copies the preview and applies it to the text", async () => {
    renderTool(TextReplaceTool);
    click("复制结果");
    await screen.findByText("已复制");
    expect(clipboard.current.written).toEqual(["hi world\nhi Vantu\nhi again"]);
    click("应用到原文");
    expect(screen.getByLabelText("原文")).toHaveValue("hi world\nhi Vantu\nhi again");
    expect(screen.getByText("替换 0 处")).toBeInTheDocument();
    type("原文", "");
    expect(screen.getByRole("button", { name: "复制结果" })).toBeDisabled();
  });
});
