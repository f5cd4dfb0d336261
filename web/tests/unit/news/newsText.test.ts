import { cardSummary, cleanProjectText, isUsableFullText, readerParagraphs, splitRepeatedParagraph } from "@/news/newsText";
import { sampleEdition } from "@/news/sampleEdition";

const chars = (n: number, mark = "") => "文".repeat(n - mark.length) + mark;

describe("cardSummary", () => {
  it.each([
    ["the trimmed summary", { summary: "  摘要  ", body: "正文" }, "摘要"],
    ["the body on one line when the summary is blank", { summary: " ", body: " 第一段\n\n  第二段\t" }, "第一段 第二段"],
    ["a body of 160 characters whole", { body: chars(160) }, chars(160)],
    ["a body of 300 characters cut to 160 and …", { body: chars(300) }, `${chars(160)}…`],
    ["nothing", {}, ""],
    ["no pair split in the cut", { body: "😀".repeat(200) }, `${"😀".repeat(160)}…`],
  ])("is %s", (_name, article, summary) => {
    expect(cardSummary(article)).toBe(summary);
  });
});

describe("cleanProjectText", () => {
  it.each([
    ["addresses removed", "看 https://a.example/x?y=1 和 HTTP://B.example 这里", 280, "看 和 这里"],
    ["code blocks become a blank", "前```js\nconsole.log(1)\n```后", 280, "前 后"],
    ["line breaks and tabs one blank", "一\r\n\t二   三", 280, "一 二 三"],
    ["cut to the limit", "项目".repeat(50), 80, "项目".repeat(40)],
    ["not text", 5, 80, ""],
  ])("%s", (_name, text, limit, cleaned) => {
    expect(cleanProjectText(text, limit)).toBe(cleaned);
  });
});

describe("isUsableFullText", () => {
  it.each([
    ["150 characters ending in 。", chars(150, "。"), "", true],
    ["150 characters without a closing mark", chars(150), "", false],
    ["199 characters ending in .", chars(199, "."), "", true],
    ["200 characters without a closing mark", chars(200), "", true],
    ["450 characters without a closing mark", chars(450), "", false],
    ["480 characters without a closing mark", chars(480), "", false],
    ["520 characters without a closing mark", chars(520), "", false],
    ["480 characters ending in ！", chars(480, "！"), "", true],
    ["530 characters without a closing mark", chars(530), "", true],
    ["blank", " \n ", "", false],
    ["mostly Latin", `${"Latin words here. ".repeat(10)}中文。`, "", false],
    ["Latin with as much Chinese", `${"a".repeat(40)}${"文".repeat(200)}。`, "", true],
    ["an author box", `${chars(250)}作者简介。`, "", false],
    ["the summary again, spaced differently", `${chars(100)}  ${chars(100, "。")}`, `${chars(100)}\n${chars(100, "。")}`, false],
  ])("%s: %s", (_name, text, summary, usable) => {
    expect(isUsableFullText(text, summary)).toBe(usable);
  });

  it("passes every body of the sample edition", () => {
    const bodies = sampleEdition.articles.filter((a) => a.body).map((a) => a.body!);
    expect(bodies).toHaveLength(8);
    for (const body of bodies) expect(isUsableFullText(body, "")).toBe(true);
  });
});

describe("reader paragraphs", () => {
  const p100 = Array.from({ length: 100 }, (_, i) => String.fromCodePoint(0x4e00 + i)).join("");
  const p40 = Array.from({ length: 40 }, (_, i) => String.fromCodePoint(0x4e00 + i)).join("");

  it.each([
    ["a paragraph of 100 written twice shows once", p100 + p100, [p100]],
    ["with a blank between the two", `${p100} ${p100}`, [p100]],
    ["a paragraph of 40 written twice stays doubled", p40 + p40, [p40 + p40]],
    ["short text stays whole", "短", ["短"]],
    ["a second part spaced differently loses the repeat", `${p100}${p100.slice(0, 50)} ${p100.slice(50)}尾声`, [p100, "尾声"]],
  ])("splitRepeatedParagraph: %s", (_name, text, parts) => {
    expect(splitRepeatedParagraph(text)).toEqual(parts);
  });

  it.each([
    ["cuts at blank lines and trims", "  一段\n\n\n 二段 \n三行 \n\n\n\n", ["一段", "二段 \n三行"]],
    ["drops an exact repeat and one differing only in white space", "甲乙丙\n\n甲 乙丙\n\n丁", ["甲乙丙", "丁"]],
    ["drops a paragraph whose first 60 non-blank characters agree", `${p100}结尾一\n\n${p100.slice(0, 30)} ${p100.slice(30, 60)}结尾二`, [`${p100}结尾一`]],
    ["keeps short paragraphs that only share an opening", `${p40.slice(0, 20)}甲\n\n${p40.slice(0, 20)}乙`, [`${p40.slice(0, 20)}甲`, `${p40.slice(0, 20)}乙`]],
    ["drops a longer paragraph that begins with an earlier short one", `${p40.slice(0, 10)}\n\n${p40}`, [p40.slice(0, 10)]],
    ["drops a paragraph that is the opening of an earlier one", `${p100}\n\n${p100.slice(0, 30)}`, [p100]],
    ["keeps an opening shorter than 24 characters", `${p100}\n\n${p100.slice(0, 23)}`, [p100, p100.slice(0, 23)]],
  ])("readerParagraphs %s", (_name, text, paragraphs) => {
    expect(readerParagraphs(text)).toEqual(paragraphs);
  });
});

describe("a megabyte body", () => {
  const huge = "很长的正文。".repeat(200_000);

  /** How many characters `run` takes from string iterators, the way a text is read by character. */
  function charactersRead(run: () => void): number {
    const iterate = String.prototype[Symbol.iterator];
    let read = 0;
    String.prototype[Symbol.iterator] = function* (this: string) {
      for (const ch of iterate.call(this)) {
        read += 1;
        yield ch;
      }
    } as unknown as typeof iterate;
    try {
      run();
    } finally {
      String.prototype[Symbol.iterator] = iterate;
    }
    return read;
  }

  it.each([
    ["cardSummary", () => expect(cardSummary({ body: huge })).toBe(`${huge.slice(0, 160)}…`)],
    ["readerParagraphs", () => expect(readerParagraphs(huge)).toEqual([huge])],
  ])("%s reads only its opening character by character", (_name, run) => {
    expect(charactersRead(run)).toBeLessThan(1000);
  });
});
