import { lineDiff, diffBlocks } from "@/tools/compare/textDiff";
import { regexMatches, filterFlags } from "@/tools/compare/regex";
import { textSimilarity, similarityLines, levenshtein, bigramJaccard } from "@/tools/compare/similarity";
import { keywordDensity, tokenize } from "@/tools/compare/keywordDensity";
import { findDuplicateLines, dupStatsLine, dupRowText, DUP_LINE_DEFAULTS, DUP_LINE_SAMPLE } from "@/tools/compare/dupLine";
import { regexOutline, outlineText, regexErrorPosition, groupSummaryLine, errorHighlight, REGEXVIS_DEFAULT } from "@/tools/compare/textRegexvis";

describe("text-diff", () => {
  it("identical texts show every line with two leading spaces", () => {
    expect(diffBlocks("a\nb\n", "a\nb\n")).toEqual([{ kind: "equal", text: "  a\n  b\n" }]);
  });

  it("a line changed in the middle shows - old and + new", () => {
    expect(diffBlocks("a\nb\nc", "a\nB\nc")).toEqual([
      { kind: "equal", text: "  a\n" },
      { kind: "remove", text: "- b\n" },
      { kind: "add", text: "+ B\n" },
      { kind: "equal", text: "  c" },
    ]);
  });

  it("chunks keep their line breaks", () => {
    expect(lineDiff("x", "x\ny")).toEqual([
      { kind: "remove", value: "x" },
      { kind: "add", value: "x\ny" },
    ]);
  });
});

describe("regex", () => {
  it.each([
    ["\\d+", "g", "订单 12 和 3", "匹配 2 处：12、3"],
    ["\\d+", "gx", "订单 12 和 3", "匹配 2 处：12、3"],
    ["z", "g", "abc", "匹配 0 处：没有"],
    ["A", "gi", "aA", "匹配 2 处：a、A"],
  ])("/%s/%s on %s", (pattern, flags, text, line) => {
    expect(regexMatches(pattern, flags, text)).toMatchObject({ ok: true, line });
  });

  it("an unclosed group and a missing g flag show the engine's message", () => {
    for (const [pattern, flags] of [["(a", "g"], ["a", "i"]]) {
      const r = regexMatches(pattern, flags, "a");
      expect(r.ok).toBe(false);
      expect(!r.ok && r.error.length).toBeGreaterThan(0);
    }
  });

  it("keeps only the known flag letters", () => {
    expect(filterFlags("gxiZmsuy!")).toBe("gimsuy");
  });
});

describe("similarity", () => {
  it("kitten and sitting", () => {
    const r = textSimilarity("kitten", "sitting", { ignoreCase: false, ignoreSpace: false });
    expect(r.ok && similarityLines(r)).toEqual([
      "Levenshtein 距离：3", "相似度：57.14%", "字符 bigram Jaccard：22.22%", "完全相同：否",
    ]);
  });

  it("A B and ab are the same with both options", () => {
    const r = textSimilarity("A B", "ab", { ignoreCase: true, ignoreSpace: true });
    expect(r.ok && [r.similarityPercent, r.identical]).toEqual([100, true]);
  });

  it("two blanks normalised away are identical at 100 %", () => {
    const r = textSimilarity(" ", "\t", { ignoreCase: false, ignoreSpace: true });
    expect(r.ok && [r.distance, r.similarityPercent, r.jaccard]).toEqual([0, 100, 1]);
  });

  it.each([
    ["", "", "请输入两段文本"],
    ["a".repeat(10001), "b", "单段最长 10,000 字符"],
  ])("fails: %s", (a, b, error) => {
    expect(textSimilarity(a, b, { ignoreCase: false, ignoreSpace: false })).toEqual({ ok: false, error });
  });

  it.each([
    ["", "abc", 3],
    ["flaw", "lawn", 2],
    ["intention", "execution", 5],
    ["😀", "😃", 1],
  ])("levenshtein(%s, %s) = %d", (a, b, d) => {
    expect(levenshtein(a, b)).toBe(d);
  });

  it("bigram Jaccard of single units and empty texts", () => {
    expect([bigramJaccard("a", "a"), bigramJaccard("a", ""), bigramJaccard("", "")]).toEqual([1, 0, 1]);
  });
});

describe("keyword-density", () => {
  it.each([
    ["你好世界", ["你好", "好世", "世界"]],
    ["Don't stop", ["don't", "stop"]],
    ["a1 中 B2", ["a1", "中", "b2"]],
  ])("%s gives the tokens %j", (text, words) => {
    expect(tokenize(text).map((t) => t.word)).toEqual(words);
  });

  it("a keyword inside a longer token is found by the substring search", () => {
    const r = keywordDensity("你好，你好世界", "好，Hello");
    expect(r.ok && r.rows.map((x) => [x.word, x.count, x.firstIndex])).toEqual([
      ["好", 2, 1],
      ["hello", 0, -1],
    ]);
    expect(r.ok && r.summaryText).toBe("好\t2\t50.00%\t首现 1\nhello\t0\t0.00%\t首现 -");
  });

  it("without keywords counts every non-stop token and keeps the top 20", () => {
    const words = Array.from({ length: 25 }, (_, i) => `w${String(i).padStart(2, "0")}`);
    const text = `the the the cat cat ${words.join(" ")}`;
    const r = keywordDensity(text, "");
    expect(r.ok && r.totalTokens).toBe(30);
    expect(r.ok && r.rows.length).toBe(20);
    expect(r.ok && r.rows[0]).toEqual({ word: "cat", count: 2, density: (2 / 30) * 100, densityText: "6.67", firstIndex: 12 });
    expect(r.ok && r.rows.some((x) => x.word === "the")).toBe(false);
  });

  it.each([
    ["  ", "请输入正文"],
    ["!!! ，，", "未识别到可统计的词"],
    ["a".repeat(100001), "正文过长（>100000 字），请分段分析"],
  ])("fails: %s", (text, error) => {
    expect(keywordDensity(text, "")).toEqual({ ok: false, error });
  });
});

describe("dup-line", () => {
  it("the sample", () => {
    const r = findDuplicateLines(DUP_LINE_SAMPLE, DUP_LINE_DEFAULTS);
    expect(r.ok && dupStatsLine(r)).toBe("总行 5 · 唯一 3 · 重复行种 2");
    expect(r.ok && r.summaryText).toBe("a ×2\nb ×2");
  });

  it("lists singles when not only duplicates", () => {
    const r = findDuplicateLines(DUP_LINE_SAMPLE, { ...DUP_LINE_DEFAULTS, onlyDuplicates: false });
    expect(r.ok && r.rows.map(dupRowText)).toEqual(["a ×2", "b ×2", "c ×1"]);
  });

  it("two empty lines show as （空行） ×2", () => {
    const r = findDuplicateLines("x\n\n\r\ny", DUP_LINE_DEFAULTS);
    expect(r.ok && r.rows.map(dupRowText)).toEqual(["（空行） ×2"]);
  });

  it("case and surrounding spaces can be ignored", () => {
    const r = findDuplicateLines(" A\na \nb", { ignoreCase: true, trim: true, onlyDuplicates: true });
    expect(r.ok && r.summaryText).toBe("A ×2");
  });

  it("no duplicates reads 没有重复行", () => {
    const r = findDuplicateLines("a\nb", DUP_LINE_DEFAULTS);
    expect(r.ok && [r.summaryText, r.rows, r.hasDuplicates]).toEqual(["没有重复行", [], false]);
    expect(findDuplicateLines(" \n", DUP_LINE_DEFAULTS)).toEqual({ ok: false, error: "请输入多行文本" });
  });
});

describe("text-regexvis", () => {
  it("the default pattern", () => {
    const r = regexOutline(REGEXVIS_DEFAULT);
    expect(r.ok && groupSummaryLine(r.groupCount, r.namedGroups)).toBe("捕获组 2 · 命名：year");
    expect(r.ok && outlineText(r.tokens)).toBe(
      [
        "分组 #1 <year>: (?<year>",
        "  转义: \\d",
        "  量词: {4}",
        "分组结束: )",
        "字面量: -",
        "分组 #2: (",
        "  转义: \\d",
        "  量词: {2}",
        "分组结束: )",
      ].join("\n"),
    );
  });

  it.each([
    ["(?<=a)b", "分组: (?<=\n  字面量: a\n分组结束: )\n字面量: b"],
    ["(?:x|y)+?", "分组: (?:\n  字面量: x\n  或: |\n  字面量: y\n分组结束: )\n量词: +?"],
    ["^[^]\\]]*.$", "锚点: ^\n字符类: [^]\\]]\n量词: *\n任意字符: .\n锚点: $"],
  ])("%s", (pattern, outline) => {
    const r = regexOutline(pattern);
    expect(r.ok && outlineText(r.tokens)).toBe(outline);
  });

  it("a{ compiles but its quantifier bracket is unclosed", () => {
    expect(regexOutline("a{")).toEqual({ ok: false, error: "量词括号未闭合", position: 1 });
  });

  it("a compile error carries a position", () => {
    const r = regexOutline("ab(c");
    expect(r.ok).toBe(false);
    expect(!r.ok && r.position).toBe(2);
  });

  it("an empty pattern has no tokens", () => {
    expect(regexOutline("")).toEqual({ ok: true, tokens: [], groupCount: 0, namedGroups: [] });
  });

  it.each([
    ["abc(", "Invalid regular expression: at index 9", 3],
    ["abc", "error at position 1", 1],
    ["a(b(c", "Unterminated group", 3],
    ["a)", "Unmatched ')'", 0],
  ])("error position in %s for %j", (pattern, message, position) => {
    expect(regexErrorPosition(pattern, message)).toBe(position);
  });

  it("highlights the character at the position or a mark past the end", () => {
    expect(errorHighlight("ab(c", 2)).toEqual({ before: "ab", mark: "(", after: "c" });
    expect(errorHighlight("ab", 2)).toEqual({ before: "ab", mark: "∎", after: "" });
  });
});
