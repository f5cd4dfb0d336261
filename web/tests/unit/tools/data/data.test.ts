// @vitest-environment node
import { describe, expect, it } from "vitest";
import { jsonErrorPosition, parseJsonText } from "@/tools/data/jsonRead";
import { compactJson, formatJson } from "@/tools/data/json";
import { csvToJson, jsonToCsv } from "@/tools/data/csvJson";
import { jsonToYaml, YAML_SAMPLE, yamlToJson } from "@/tools/data/yamlJson";
import { DEFAULT_JSON_TS_OPTIONS, JSON_TS_SAMPLE, jsonToTs } from "@/tools/data/jsonTs";
import { DEFAULT_JSON_DIFF, displayValue, jsonDiff } from "@/tools/data/jsonDiff";
import { buildQuery, DEFAULT_BUILDER_ROWS, parseQuery, URL_PARAMS_SAMPLE } from "@/tools/data/urlParams";

describe("JSON reading", () => {
  it.each([
    ['{"a":1,}', "JSON 格式不正确，问题在第 8 个字符附近"], // V8 names position 7
    ['{"a":', "JSON 格式不正确"], // "Unexpected end of JSON input" names no position
    ["   ", "请先输入 JSON"],
    ["", "请先输入 JSON"],
  ])("%j fails with %s", (text, error) => {
    expect(parseJsonText(text)).toEqual({ ok: false, error });
  });

  it.each([
    [' {"a": [1, null]} ', { a: [1, null] }],
    ["12", 12],
    ['"x"', "x"],
  ])("reads %j", (text, value) => {
    expect(parseJsonText(text)).toEqual({ ok: true, value });
  });

  it.each([
    ["Unexpected token } in JSON at position 7", 7],
    ["Expected ',' or '}' after property value in JSON at position 6 (line 1 column 7)", 6],
    ["JSON Parse error: Expected '}'", null],
  ])("finds the position in %j", (message, p) => {
    expect(jsonErrorPosition(message)).toBe(p);
  });
});

describe("json", () => {
  it("formats with the chosen indent and compacts, keeping key order", () => {
    const text = '{"b": 1, "a": [true, {"c": "中"}]}';
    expect(formatJson(text, 2)).toEqual({ ok: true, output: '{\n  "b": 1,\n  "a": [\n    true,\n    {\n      "c": "中"\n    }\n  ]\n}' });
    expect(formatJson(text, 4)).toEqual({ ok: true, output: JSON.stringify(JSON.parse(text), null, 4) });
    expect(compactJson(text)).toEqual({ ok: true, output: '{"b":1,"a":[true,{"c":"中"}]}' });
  });

  it("fails like the reading", () => {
    expect(compactJson("  ")).toEqual({ ok: false, error: "请先输入 JSON" });
  });
});

describe("csv-json", () => {
  it.each([
    ["a,b\n1,2", [{ a: "1", b: "2" }]],
    ["a,b\r\n1,2\r\n\r\n3,\"x,y\"\r\n", [{ a: "1", b: "2" }, { a: "3", b: "x,y" }]],
    ["name\n张三\n李四", [{ name: "张三" }, { name: "李四" }]], // one column: no delimiter to find
    ["a;b\n1;2", [{ a: "1", b: "2" }]], // delimiter detected
  ])("CSV %j", async (text, rows) => {
    expect(await csvToJson(text)).toEqual({ ok: true, output: JSON.stringify(rows, null, 2) });
  });

  it("reports the parser's first error", async () => {
    const r = await csvToJson("a,b\n1,2,3");
    expect(r.ok).toBe(false);
    expect(!r.ok && r.error).toMatch(/fields/i);
  });

  it.each([
    ["[]", { ok: true, output: "" }],
    ['[{"a":1,"b":"x,y"},{"a":2,"b":null}]', { ok: true, output: 'a,b\r\n1,"x,y"\r\n2,' }],
    ["  ", { ok: false, error: "请粘贴 JSON 数组" }],
    ["[1,", { ok: false, error: "JSON 解析失败" }],
    ['{"a":1}', { ok: false, error: "需要 JSON 数组（对象列表）" }],
  ])("JSON %j", async (text, out) => {
    expect(await jsonToCsv(text)).toEqual(out);
  });

  it("asks for CSV when blank", async () => {
    expect(await csvToJson(" \n ")).toEqual({ ok: false, error: "请粘贴 CSV" });
  });
});

describe("yaml-json", () => {
  it("converts the sample both ways", async () => {
    const json = await yamlToJson(YAML_SAMPLE);
    expect(json).toEqual({ ok: true, output: '{\n  "name": "Vantu",\n  "count": 1\n}' });
    expect(await jsonToYaml(json.ok ? json.output : "")).toEqual({ ok: true, output: YAML_SAMPLE });
  });

  it("keeps key order and block style", async () => {
    expect(await jsonToYaml('{"z":[1,{"a":null}],"s":"1"}')).toEqual({ ok: true, output: "z:\n  - 1\n  - a: null\ns: '1'\n" });
  });

  it.each(["", "a: 1\n---\nb: 2", "x: ["])("YAML %j cannot be read", async (text) => {
    expect(await yamlToJson(text)).toEqual({ ok: false, error: "这段 YAML 读不了" });
  });

  it("refuses JSON it cannot read", async () => {
    expect(await jsonToYaml("{a: 1}")).toEqual({ ok: false, error: "这段 JSON 读不了" });
  });
});

describe("json-ts", () => {
  const ts = (text: string, over: Partial<typeof DEFAULT_JSON_TS_OPTIONS> = {}) =>
    jsonToTs(text, { ...DEFAULT_JSON_TS_OPTIONS, ...over });
  const out = (r: ReturnType<typeof jsonToTs>) => (r.ok ? r.output : r.error);

  it("types the sample", () => {
    expect(out(ts(JSON_TS_SAMPLE))).toBe(
      "interface Meta {\n  ok: boolean;\n}\n\ninterface Root {\n  id: number;\n  name: string;\n  tags: string[];\n  meta: Meta;\n}",
    );
  });

  it.each([
    ['[1, "x"]', {}, 'type Root = (number | string)[];'],
    ['{"1st": {"x": null}}', {}, 'interface T1st {\n  x: null;\n}\n\ninterface Root {\n  "1st": T1st;\n}'],
    [
      '{"items": [{"a": 1}, {"a": 2}]}',
      {},
      "interface Items {\n  a: number;\n}\n\ninterface Items1 {\n  a: number;\n}\n\ninterface Items2 {\n  a: number;\n}\n\ninterface Root {\n  items: Items2[];\n}",
    ],
    ['{"items": [{"a": 1}, {"a": 2}]}', { mergeArrayItems: false }, "interface Items {\n  a: number;\n}\n\ninterface Root {\n  items: Items[];\n}"],
    ["{}", { rootName: "  Conf " }, "type Conf = Record<string, never>;"],
    ["[]", {}, "type Root = unknown[];"],
    ["null", {}, "type Root = null;"],
    ['{"a": 1, "b-c": "x"}', { allOptional: true, rootName: "  " }, 'interface Root {\n  a?: number;\n  "b-c"?: string;\n}'],
    ['[[1, "x"], [1, "x"]]', {}, "type Root = ((number | string)[])[];"],
    ['{"x": [1, null, "s"]}', {}, "interface Root {\n  x: (number | null | string)[];\n}"],
    ['{"root": {"a": 1}}', {}, "interface Root2 {\n  a: number;\n}\n\ninterface Root {\n  root: Root2;\n}"],
    ['{"user info": {"a": {}}}', {}, "interface UserInfo {\n  a: Record<string, never>;\n}\n\ninterface Root {\n  \"user info\": UserInfo;\n}"],
    ['{"__": {"a": 1}, "%": {"b": 1}}', {}, "interface __ {\n  a: number;\n}\n\ninterface Item {\n  b: number;\n}\n\ninterface Root {\n  __: __;\n  \"%\": Item;\n}"],
  ])("%s with %j", (text, over, expected) => {
    expect(out(ts(text, over))).toBe(expected);
  });

  it("merges object elements key by key", () => {
    const text = '{"rows": [{"a": null, "b": [], "c": {"x": 1}, "d": 1}, {"a": "s", "b": [2], "c": {"y": true}, "d": "t", "e": false}]}';
    const lines = out(ts(text)).split("\n\n");
    expect(lines.at(-2)).toBe("interface Rows2 {\n  a: string;\n  b: number[];\n  c: C3;\n  d: number;\n  e: boolean;\n}");
    expect(lines.at(-3)).toBe("interface C3 {\n  x: number;\n  y: boolean;\n}");
    expect(lines.at(-1)).toBe("interface Root {\n  rows: Rows2[];\n}");
  });

  it("gives an empty output for a blank input and the parser's message for bad JSON", () => {
    expect(ts("  ")).toEqual({ ok: true, output: "" });
    expect(out(ts('{"a":1,}'))).toMatch(/^JSON 无效（位置 7）：/);
    expect(out(ts('{"a":'))).toMatch(/^JSON 无效：/);
  });
});

describe("json-diff", () => {
  const messages = (a: string, b: string) => {
    const r = jsonDiff(a, b);
    return r.ok ? r.differences.map((d) => d.message) : r.error;
  };

  it.each([
    ['{"a": [1, 2]}', '{"a": [1]}', ["a[1]: 删除 2"]],
    ["1", '"1"', ['$: 类型 number → string（1 → "1"）']],
    [DEFAULT_JSON_DIFF.left, DEFAULT_JSON_DIFF.right, ["a: 1 → 2", "b: 新增 3"]],
    ['{"x": {"y": [true]}}', '{"x": {"y": [false, null]}}', ["x.y[0]: true → false", "x.y[1]: 新增 null"]],
    ["[1]", "[1, {}]", ["$[1]: 新增 {}"]],
    ['{"b": 1, "a": null, "B": 2}', '{"a": [], "c": "z"}', ["B: 删除 2", "a: 类型 null → array（null → []）", "b: 删除 1", 'c: 新增 "z"']],
    ['{"a": 1}', '{"a": 1}', []],
  ])("%s against %s", (a, b, list) => {
    expect(messages(a, b)).toEqual(list);
  });

  it("summarises and re-writes both sides", () => {
    const r = jsonDiff('{"a":1}', '{"a":2,"b":3}');
    expect(r.ok && [r.summary, r.copyText, r.left, r.right]).toEqual([
      "2 处差异",
      "a: 1 → 2\nb: 新增 3",
      '{\n  "a": 1\n}',
      '{\n  "a": 2,\n  "b": 3\n}',
    ]);
    expect(jsonDiff("[]", "[]")).toMatchObject({ ok: true, summary: "无差异", copyText: "" });
  });

  it("cuts long values", () => {
    const long = { text: "x".repeat(100) };
    expect(displayValue(long)).toBe(JSON.stringify(long).slice(0, 77) + "...");
    expect(displayValue("x".repeat(100))).toBe(JSON.stringify("x".repeat(100)));
    expect(displayValue([1, 2])).toBe("[1,2]");
  });

  const platformMessage = (text: string) => {
    try {
      JSON.parse(text);
      return "";
    } catch (e) {
      return (e as Error).message;
    }
  };

  it.each([
    [" ", "{}", "左侧 JSON 为空"],
    ["{}", "", "右侧 JSON 为空"],
    ["{,}", "", `左侧 JSON 无效：${platformMessage("{,}")}（位置 1）`],
    ["{}", "[", `右侧 JSON 无效：${platformMessage("[")}`], // no position named
  ])("%j against %j fails", (a, b, error) => {
    expect(jsonDiff(a, b)).toEqual({ ok: false, error });
  });
});

describe("url-params", () => {
  const rows = (text: string) => {
    const r = parseQuery(text);
    return r.ok ? r.rows : r.error;
  };

  it.each([
    ["?a=1+2&b", [{ key: "a", value: "1+2", decoded: "1 2" }, { key: "b", value: "", decoded: "" }]],
    [URL_PARAMS_SAMPLE, [{ key: "a", value: "1", decoded: "1" }, { key: "b", value: "%E4%B8%AD", decoded: "中" }]],
    ["a=1&&c%20d=x=y#frag", [{ key: "a", value: "1", decoded: "1" }, { key: "c d", value: "x=y", decoded: "x=y" }]],
    ["https://x.cn/p?q=%E4%B8+%zz#a=b", [{ key: "q", value: "%E4%B8+%zz", decoded: "%E4%B8 %zz" }]],
    ["  ", "请粘贴 URL 或查询串"],
    ["https://x.cn/path", "无查询参数"],
    ["https://x.cn/?#a=1", "无查询参数"],
    ["&&", "无查询参数"],
  ])("parses %j", (text, out) => {
    expect(rows(text)).toEqual(out);
  });

  it("copies key and decoded value per line", () => {
    const r = parseQuery("?a=1+2&b=%E4%B8%AD");
    expect(r.ok && r.copyText).toBe("a=1 2\nb=中");
  });

  it.each([
    [DEFAULT_BUILDER_ROWS, true, { ok: true, query: "q=%E4%B8%AD%E6%96%87+%E8%AF%8D&page=2" }],
    [DEFAULT_BUILDER_ROWS, false, { ok: true, query: "q=中文 词&page=2" }],
    [[{ key: "", value: "x" }, { key: "a b", value: "&=" }], true, { ok: true, query: "a+b=%26%3D" }],
    [[{ key: "", value: "x" }], true, { ok: false, error: "请至少填写一个键" }],
    [[{ key: "k", value: "\ud800" }], true, { ok: false, error: "文本里有不成对的代理字符，无法编码" }],
  ])("builds %j (encode %s)", (list, encode, out) => {
    expect(buildQuery(list, encode)).toEqual(out);
  });
});
