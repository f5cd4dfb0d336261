import { execFileSync } from "node:child_process";
import { textStats, statsCopyText } from "@/tools/text/wordCount";
import { dedupeSortLines, DEDUPE_SORT_DEFAULTS } from "@/tools/text/dedupeSort";
import { stripBlankLines } from "@/tools/text/stripBlank";
import { tidySpaces, SPACE_DEFAULTS, SPACE_SAMPLE, spaceLengthLine } from "@/tools/text/space";
import { caseStyles, splitWords } from "@/tools/text/caseConvert";
import { convertChinese, conversionErrorText, TRADSIMP_SAMPLES, type ChineseDirection, type ChineseStandard } from "@/tools/text/textTradsimp";
import { toPinyin } from "@/tools/text/textPinyin";
import { findReplace, REPLACE_DEFAULTS, replaceCountLine } from "@/tools/text/textReplace";

describe("word-count", () => {
  it("你好 world 123", () => {
    expect(textStats("你好 world 123")).toEqual({
      chars: 12, charsNoSpace: 10, cjkChars: 2, words: 3, lines: 1, nonEmptyLines: 1, bytes: 16,
    });
  });

  it.each([
    ["", { chars: 0, words: 0, lines: 0, nonEmptyLines: 0, bytes: 0 }],
    ["a\n", { lines: 2, nonEmptyLines: 1 }],
    ["a\r\nb\rc", { lines: 3, words: 3 }],
    ["中文没有空格 — !!", { words: 1, cjkChars: 6 }],
    ["😀", { chars: 1, bytes: 4, words: 0 }],
    ["  \n\t", { words: 0, lines: 2, nonEmptyLines: 0, charsNoSpace: 0 }],
  ])("%j", (text, want) => {
    expect(textStats(text)).toMatchObject(want);
  });

  it("copies one labelled line per tile", () => {
    expect(statsCopyText(textStats("ab"))).toBe(
      "字符（含空白）: 2\n字符（不含空白）: 2\n中日韩字符: 0\n词数: 1\n行数: 1\n非空行: 1\nUTF-8 字节: 2",
    );
  });
});

describe("dedupe-sort", () => {
  it.each([
    [{}, "b\na\nB\na", "a\nb\nB"],
    [{ ignoreCase: true }, "b\na\nB\na", "a\nb"],
    [{ sort: "none" }, "b\na\nB\na", "b\na\nB"],
    [{ sort: "desc" }, "b\na\nB", "B\nb\na"],
    [{}, "item10\nitem9", "item9\nitem10"],
    [{}, " x \nx\n\n", "\nx"],
    [{ trim: false, dedupe: false, sort: "none" }, " x \r\nx", " x \nx"],
    [{}, "香蕉\n苹果\n橘子", "橘子\n苹果\n香蕉"],
  ] as const)("%j on %j", (patch, text, want) => {
    expect(dedupeSortLines(text, { ...DEDUPE_SORT_DEFAULTS, ...patch })).toBe(want);
  });
});

describe("strip-blank", () => {
  it("keeps lines with a visible character and drops CR before LF", () => {
    expect(stripBlankLines("a\r\n\r\n  \n\tb \n")).toBe("a\ntb ".replace("t", "\t"));
  });
});

describe("space", () => {
  it("the sample gives a b and an indented c (14 → 6 字符)", () => {
    const out = tidySpaces(SPACE_SAMPLE, SPACE_DEFAULTS);
    expect(out).toBe("a b\n c");
    expect(spaceLengthLine(SPACE_SAMPLE, out)).toBe("14 → 6 字符");
  });

  it.each([
    [{ removeAllSpaces: true }, "a b", "ab"],
    [{}, "a\u3000b", "a\u3000b"],
    [{ removeInvisible: true }, "a\u3000b\u200B", "ab"],
    [{ removeTabs: true, mergeSpaces: false }, "a\t\tb", "ab"],
    [{ trim: false }, "  a  \n\n b", " a \n b"],
    [{ removeEmptyLines: false }, "a\n\n\nb", "a\n\n\nb"],
    [{ mergeSpaces: false }, "a  b  \n c", "a  b\n c"],
  ])("%j on %j", (patch, text, want) => {
    expect(tidySpaces(text, { ...SPACE_DEFAULTS, ...patch })).toBe(want);
  });
});

describe("case-convert", () => {
  it("hello world", () => {
    const r = caseStyles("hello world");
    expect([r.upper, r.lower, r.title, r.sentence, r.camel, r.pascal, r.snake, r.kebab, r.note]).toEqual([
      "HELLO WORLD", "hello world", "Hello World", "Hello world", "helloWorld", "HelloWorld", "hello_world", "hello-world", "",
    ]);
    expect(r.allLabeled.split("\n")[4]).toBe("camelCase: helloWorld");
  });

  it.each([
    ["parseXMLData2", ["parse", "XML", "Data", "2"]],
    ["HTMLParser", ["HTML", "Parser"]],
    ["  snake_case-and kebab ", ["snake", "case", "and", "kebab"]],
    ["v2Beta", ["v", "2", "Beta"]],
  ])("splits %j into %j", (text, words) => {
    expect(splitWords(text)).toEqual(words);
  });

  it("Chinese alone gets the note and keeps the text", () => {
    const r = caseStyles(" 中文 ");
    expect([r.camel, r.snake, r.note, r.title, r.sentence]).toEqual(["中文", "中文", "仅转换英文单词", "中文", "中文"]);
  });

  it("title case leaves words without Latin letters alone; sentence case finds the first letter", () => {
    const r = caseStyles("  123 HELLO 世界");
    expect([r.title, r.sentence, r.upper]).toEqual(["123 Hello 世界", "123 Hello 世界", "  123 HELLO 世界"]);
  });

  it("blank text gives empty fields", () => {
    expect(Object.values(caseStyles("   ")).every((v) => v === "")).toBe(true);
  });
});

describe("text-tradsimp", () => {
  // Debian's opencc command is the independent reference; its configs match our direction and standard.
  const REFERENCE_TEXT =
    "汉字软件开发，云计算与机器学习。这里的头发发展得很快，后来我们干了一杯咖啡。" +
    "网络里面有台湾和香港的用户，他们说着不同的词汇。历史悠久的里程碑，钟表与时钟，面条与面孔。";
  const CONFIGS: [ChineseDirection, ChineseStandard, string][] = [
    ["s2t", "tw", "s2tw.json"],
    ["s2t", "hk", "s2hk.json"],
    ["s2t", "cn", "s2tw.json"],
    ["t2s", "tw", "tw2s.json"],
    ["t2s", "hk", "hk2s.json"],
  ];

  it.each(CONFIGS)("%s with %s matches opencc -c %s", async (direction, standard, config) => {
    const source = direction === "s2t" ? REFERENCE_TEXT : execFileSync("opencc", ["-c", config.replace(/^(\w+)2s/, "s2$1")], { input: REFERENCE_TEXT }).toString();
    const want = execFileSync("opencc", ["-c", config], { input: source }).toString();
    expect(await convertChinese(source, direction, standard)).toBe(want);
  });

  it("the Simplified sample converts character by character for Taiwan", async () => {
    expect(await convertChinese(TRADSIMP_SAMPLES.s2t, "s2t", "tw")).toBe("漢字軟件開發，雲計算與機器學習。");
    expect(await convertChinese(TRADSIMP_SAMPLES.t2s, "t2s", "tw")).toBe("汉字软体开发，云计算与机器学习。");
  });

  it("empty text gives empty output; errors show their message or 转换失败", async () => {
    expect(await convertChinese("", "s2t", "tw")).toBe("");
    expect(conversionErrorText(new Error("chunk failed"))).toBe("chunk failed");
    expect(conversionErrorText("odd")).toBe("转换失败");
  });
});

describe("text-pinyin", () => {
  it.each([
    ["汉字", "first", " ", "hz"],
    ["汉字", "none", "-", "han-zi"],
    ["汉字软件开发", "tone", " ", "hàn zì ruǎn jiàn kāi fā"],
    ["用AI开发", "none", " ", "yong AI kai fa"],
    ["", "tone", " ", ""],
  ] as const)("%s in %s mode", async (text, mode, sep, want) => {
    expect(await toPinyin(text, mode, sep)).toBe(want);
  });
});

describe("text-replace", () => {
  const base = { ...REPLACE_DEFAULTS };
  const run = (patch: Partial<typeof base>) => findReplace(patch.text ?? base.text, { ...base, ...patch });

  it.each([
    [{}, "hi world\nhi Vantu\nhi again", 3],
    [{ caseSensitive: true }, "Hello world\nhi Vantu\nHELLO again", 1],
    [{ useRegex: true, find: "(h)ello", replace: "$1i" }, "Hi world\nhi Vantu\nHi again", 3],
    [{ find: "" }, base.text, 0],
    [{ text: "a.b.c", find: "." , replace: "-" }, "a-b-c", 2],
    [{ text: "cat concat cat", find: "cat", replace: "dog", wholeWord: true }, "dog concat dog", 2],
    [{ text: "ab", useRegex: true, find: "(a)(b)", replace: "[$2$1|$0|$&|$3|$$]" }, "[ba|ab|ab||$$]", 1],
    [{ text: "abc", useRegex: true, find: "x*", replace: "-" }, "-a-b-c-", 4],
  ])("%j", (patch, output, count) => {
    expect(run(patch)).toEqual({ ok: true, output, count });
  });

  it("an unclosed bracket in regular-expression mode shows the compile error", () => {
    const r = run({ useRegex: true, find: "([a-" });
    expect(r.ok).toBe(false);
    expect(!r.ok && r.error.length).toBeGreaterThan(0);
  });

  it("counts in its line", () => {
    expect(replaceCountLine(3)).toBe("替换 3 处");
  });
});
