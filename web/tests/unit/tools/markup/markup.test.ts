// @vitest-environment node
import { describe, expect, it } from "vitest";
import { readXml, writeXml } from "@/tools/markup/xml";
import { jsonToXml, XML_JSON_SAMPLE, xmlToJson } from "@/tools/markup/xmlJson";
import { formatXml } from "@/tools/markup/xmlFormat";
import { DEFAULT_SQL_OPTIONS, formatSql, SQL_SAMPLE, type SqlOptions } from "@/tools/markup/sqlFormat";
import { convertPxRem, pxTokens } from "@/tools/markup/pxRem";
import { MINIFY_SAMPLE, minifyAssets, minifyRatio } from "@/tools/markup/assetsMinify";

describe("XML reader", () => {
  it.each([
    ["<a><b>1</b><b>2</b></a>", { a: { b: ["1", "2"] } }],
    [XML_JSON_SAMPLE, { root: { a: { "@x": "1", "#text": "hi" }, b: "2" } }],
    ["<a>&#x4E2D;&#20013;&lt;&amp;&quot;&apos;&gt;</a>", { a: "中中<&\"'>" }],
    ['<?xml version="1.0"?>\n<!-- c -->\n<!DOCTYPE a>\n<a  x = \'1\' x="2" y="&amp;"/>', { a: { "@x": "2", "@y": "&" } }],
    ["<a>\n  <!-- skip -->\n  <b/>\n  t <![CDATA[x]]> u\n</a>", { a: { b: "", "#text": "\n  t  u\n" } }],
    ["<a><c>1</c><b>2</b><c>3</c></a>", { a: { c: ["1", "3"], b: "2" } }],
    ["<ns:a-b.c _x='1'>v</ns:a-b.c >", { "ns:a-b.c": { "@_x": "1", "#text": "v" } }],
    ["<数据><项>1</项></数据>", { 数据: { 项: "1" } }],
    ["<a/>  \n", { a: "" }],
  ])("reads %j", (xml, json) => {
    const r = readXml(xml);
    expect(r.ok && r.json).toEqual(json);
  });

  it.each([
    ["   ", "请输入 XML"],
    ["<a x=1/>", "属性值须用引号包裹（位置 5）"],
    ["<a></b>", "标签不匹配：期望 </a>，实际 </b>（位置 3）"],
    ["<a/><b/>", "文档只能有一个根元素（位置 4）"],
    ["<a/>x", "根元素后仍有多余内容（位置 4）"],
    ["<a>&copy;</a>", "未知实体 &copy;（位置 3）"],
    ["<a>AT&T</a>", "实体未结束（位置 5）"],
    ["<a>&#x110000;</a>", "非法实体（位置 3）"],
    ["<a>&#xD800;</a>", "非法实体（位置 3）"],
    ["<a>&#xZZ;</a>", "非法实体（位置 3）"],
    ["<a x='&bad;'/>", "未知实体 &bad;（位置 6）"],
    ["<a x y='1'/>", "属性缺少 '='（位置 5）"],
    ["<a x='1/>", "属性值未闭合（位置 5）"],
    ["<a x='1'", "标签未闭合（位置 0）"],
    ["<a/ x>", "期望 '>'（位置 4）"],
    ["<a><b>", "缺少结束标签 </b>（位置 3）"],
    ["<a></a x>", "期望 '>'（位置 7）"],
    ["text", "期望 '<'（位置 0）"],
    ["<1a/>", "期望标签名（位置 1）"],
    ["<!-- open", "注释未闭合（位置 0）"],
    ["<a><!-- open</a>", "注释未闭合（位置 3）"],
    ["<?xml", "声明未闭合（位置 0）"],
  ])("%j fails with %s", (xml, error) => {
    expect(readXml(xml)).toEqual({ ok: false, error });
  });
});

describe("XML writer", () => {
  it.each([
    [{ a: { "@id": "1", b: [1, 2] } }, '<a id="1">\n  <b>1</b>\n  <b>2</b>\n</a>'],
    [{ a: null }, "<a/>"],
    [{ a: { "@q": 'x"<&', "#text": "1 < 2" } }, '<a q="x&quot;&lt;&amp;">1 &lt; 2</a>'],
    [{ a: { "#text": "t", b: { c: true } } }, "<a>\n  t\n  <b>\n    <c>true</c>\n  </b>\n</a>"],
    [{ a: {} }, "<a/>"],
    [{ a: [1, null] }, "<a>1</a>\n<a/>"],
  ])("writes %j", (json, xml) => {
    expect(
      Object.entries(json)
        .map(([k, v]) => writeXml(k, v))
        .join("\n"),
    ).toBe(xml);
  });
});

describe("xml-json", () => {
  it("converts the sample to JSON", () => {
    expect(xmlToJson(XML_JSON_SAMPLE)).toEqual({
      ok: true,
      output: JSON.stringify({ root: { a: { "@x": "1", "#text": "hi" }, b: "2" } }, null, 2),
    });
  });

  it.each([
    ['{"a": {"@id": "1", "b": [1, 2]}}', { ok: true, output: '<a id="1">\n  <b>1</b>\n  <b>2</b>\n</a>' }],
    ['{"a": 1, "b": "2"}', { ok: true, output: "<a>1</a>\n<b>2</b>" }],
    ["  ", { ok: false, error: "请输入 JSON" }],
    ["[1]", { ok: false, error: "根须为对象，且通常只有一个根键" }],
    ["null", { ok: false, error: "根须为对象，且通常只有一个根键" }],
    ["{}", { ok: false, error: "根对象为空" }],
  ])("JSON %j to XML", (json, out) => {
    expect(jsonToXml(json)).toEqual(out);
  });

  it("reports unreadable JSON with the parser's message", () => {
    const r = jsonToXml("{a}");
    expect(!r.ok && r.error).toMatch(/^JSON 无效：./);
  });
});

describe("xml-format", () => {
  it.each([
    ["<a><b>1</b></a>", "pretty", 2, "<a>\n  <b>1</b>\n</a>"],
    ["<a><b><c>1</c></b></a>", "pretty", 4, "<a>\n    <b>\n        <c>1</c>\n    </b>\n</a>"],
    ["<a>\n  <!-- c -->\n  <b x='1'> 1 </b>\n  <c/><b>2</b>\n</a>", "minify", 2, '<a><b x="1"> 1 </b><b>2</b><c></c></a>'], // an empty element reads as "",
    ["   ", "pretty", 2, ""],
  ] as const)("%j as %s (indent %d)", (xml, mode, indent, out) => {
    expect(formatXml(xml, mode, indent)).toEqual({ ok: true, output: out });
  });

  it("shows reading errors", () => {
    expect(formatXml("<a>", "pretty")).toEqual({ ok: false, error: "缺少结束标签 </a>（位置 0）" });
  });
});

describe("sql-format", () => {
  const sql = (text: string, over: Partial<SqlOptions> = {}) => {
    const r = formatSql(text, { ...DEFAULT_SQL_OPTIONS, ...over });
    return r.ok ? r.output.split("\n") : r.error;
  };

  it.each([
    [SQL_SAMPLE, {}, ["SELECT a, b", "FROM t", "WHERE a = 1", "  AND b = 2", "ORDER BY a DESC"]],
    ["select * from a left join b on a.id=b.id", {}, ["SELECT *", "FROM a", "LEFT JOIN b", "ON a.id = b.id"]],
    [SQL_SAMPLE, { indent: 4, keywordCase: "lower" }, ["select a, b", "from t", "where a = 1", "    and b = 2", "order by a desc"]],
    [
      "SELECT 'Mixed  Case and', \"x  or\" FROM t /* keep  this From */ WHERE a<>'a=b'",
      {},
      ["SELECT 'Mixed  Case and', \"x  or\"", "FROM t /* keep  this From */", "WHERE a <> 'a=b'"],
    ],
    ["insert   into t (a,b) values (1,'it''s')", {}, ["INSERT INTO t (a, b)", "VALUES (1, 'it''s')"]],
    ["update t set a=1 where b>=2 or c!=3", {}, ["UPDATE t", "SET a = 1", "WHERE b >= 2", "  OR c != 3"]],
    ["select a from t full   outer join u on x=y group  by a", {}, ["SELECT a", "FROM t", "FULL OUTER JOIN u", "ON x = y", "GROUP BY a"]],
    ["select \"a\\\"b\" from t", {}, ['SELECT "a\\"b"', "FROM t"]],
  ] as const)("%j with %j", (text, over, lines) => {
    expect(sql(text, over)).toEqual(lines);
  });

  it("keeps code after a line comment off the comment's line", () => {
    expect(sql("select a -- first column\n, b from t")).toEqual(["SELECT a -- first column", ", b", "FROM t"]);
    expect(sql("select a -- trailing")).toEqual(["SELECT a -- trailing"]);
    expect(sql("-- note\nselect 1")).toEqual(["-- note", "SELECT 1"]);
  });

  it("asks for SQL when blank", () => {
    expect(sql(" \n ")).toBe("请输入 SQL");
  });
});

describe("px-rem", () => {
  it.each([
    ["18", "16", "px-to-rem", { ok: true, result: "1.125rem", line: "18px = 1.125rem（根 16px）" }],
    ["10", "3", "px-to-rem", { ok: true, result: "3.333333rem", line: "10px = 3.333333rem（根 3px）" }],
    ["", "16", "px-to-rem", { ok: true, result: "0rem", line: "0px = 0rem（根 16px）" }],
    [" 1.5 ", "16", "rem-to-px", { ok: true, result: "24px", line: "1.5rem = 24px（根 16px）" }],
    ["0.3", "3", "rem-to-px", { ok: true, result: "0.9px", line: "0.3rem = 0.9px（根 3px）" }],
    ["abc", "16", "px-to-rem", { ok: false, error: "请输入有效数值" }],
    ["16", "0", "px-to-rem", { ok: false, error: "根字号须为正数" }],
    ["16", "x", "rem-to-px", { ok: false, error: "根字号须为正数" }],
  ] as const)("%j with root %j (%s)", (value, root, direction, out) => {
    expect(convertPxRem(value, root, direction)).toEqual(out);
  });

  it("labels the tokens for the current root", () => {
    expect(pxTokens("16").map((t) => t.label)).toEqual([
      "4px / 0.25rem", "8px / 0.5rem", "12px / 0.75rem", "16px / 1rem", "24px / 1.5rem",
      "32px / 2rem", "40px / 2.5rem", "48px / 3rem", "64px / 4rem",
    ]);
    expect(pxTokens("-1")[0].label).toBe("4px / 0.25rem");
    expect(pxTokens("10")[0].label).toBe("4px / 0.4rem");
  });
});

describe("assets-minify", () => {
  it("minifies the CSS sample by half", () => {
    expect(minifyAssets(MINIFY_SAMPLE.type, MINIFY_SAMPLE.text)).toEqual({
      output: ".a{color:red}",
      inputBytes: 26,
      outputBytes: 13,
      ratio: 50,
      statLine: "26 → 13 字节，压缩率 50%",
    });
  });

  it("counts UTF-8 bytes and shows nothing for a blank input", () => {
    expect(minifyAssets("html", "<p>  中文\n\n</p>")?.statLine).toBe("17 → 15 字节，压缩率 11.8%");
    expect(minifyAssets("js", "  \n ")).toBeNull();
    expect(minifyRatio(0, 0)).toBe(0);
    expect(minifyRatio(3, 1)).toBe(66.7);
  });
});
