// The data format tools' screens: inputs, results, copies, error lines and prefills.
import { act, fireEvent, renderHook, screen, within } from "@testing-library/react";
import CsvJsonTool from "@/tools/data/CsvJsonTool";
import JsonDiffTool from "@/tools/data/JsonDiffTool";
import JsonTool from "@/tools/data/JsonTool";
import JsonTsTool from "@/tools/data/JsonTsTool";
import UrlParamsTool from "@/tools/data/UrlParamsTool";
import YamlJsonTool from "@/tools/data/YamlJsonTool";
import { useConversion } from "@/tools/data/useConversion";
import type { Outcome } from "@/tools/result";
import { clickAndSettle, renderTool, type, useFakeClipboard } from "../screenTesting";

const fake = useFakeClipboard();

const result = () => screen.getByRole("status", { name: "结果" });

describe("json", () => {
  it("starts from the prefill, formats with the chosen indent, compacts and copies", async () => {
    renderTool(JsonTool, '{"b":[1,2],"a":"中"}');
    await clickAndSettle("格式化");
    expect(result().textContent).toBe('{\n  "b": [\n    1,\n    2\n  ],\n  "a": "中"\n}');
    fireEvent.click(screen.getByRole("button", { name: "4 空格" }));
    expect(screen.getByRole("button", { name: "4 空格" })).toHaveAttribute("aria-pressed", "true");
    await clickAndSettle("格式化");
    expect(result().textContent).toBe('{\n    "b": [\n        1,\n        2\n    ],\n    "a": "中"\n}');
    await clickAndSettle("压缩");
    expect(result().textContent).toBe('{"b":[1,2],"a":"中"}');
    await clickAndSettle("复制");
    expect(fake.current.written).toEqual(['{"b":[1,2],"a":"中"}']);
    expect(screen.getByText("已复制")).toBeInTheDocument();
  });

  it.each([
    ['{"a":1,}', /^JSON 格式不正确(，问题在第 \d+ 个字符附近)?$/],
    ["   ", /^请先输入 JSON$/],
  ])("%j fails, emptying the result", async (text, error) => {
    renderTool(JsonTool, '{"ok":true}');
    await clickAndSettle("压缩");
    type("JSON", text);
    await clickAndSettle("格式化");
    expect(screen.getByRole("alert").textContent).toMatch(error);
    expect(result()).toBeEmptyDOMElement();
    await clickAndSettle("复制");
    expect(fake.current.written).toEqual([]);
    await clickAndSettle("清空");
    expect(screen.getByRole("textbox", { name: "JSON" })).toHaveValue("");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("a conversion on a button", () => {
  type Converted = Outcome<{ output: string }>;
  function later() {
    let finish!: (r: Converted) => void;
    return { promise: new Promise<Converted>((resolve) => (finish = resolve)), finish };
  }

  it.each([
    ["a ready one asked for after it", (c: ReturnType<typeof useConversion>) => c.convert({ ok: true, output: "ready" }), "ready", ""],
    ["a failed one asked for after it", (c: ReturnType<typeof useConversion>) => c.convert({ ok: false, error: "坏了" }), "", "坏了"],
    ["a reset", (c: ReturnType<typeof useConversion>) => c.reset(), "", ""],
  ])("drops a slow result that lands after %s", async (_what, then, output, error) => {
    const { result: hook } = renderHook(() => useConversion());
    const slow = later();
    let first!: Promise<void>;
    act(() => {
      first = hook.current.convert(slow.promise);
    });
    await act(async () => {
      await then(hook.current);
    });
    await act(async () => {
      slow.finish({ ok: true, output: "slow" });
      await first;
    });
    expect(hook.current).toMatchObject({ output, error });
  });

  it("shows a failure in place of the last output", async () => {
    const { result: hook } = renderHook(() => useConversion());
    await act(() => hook.current.convert(Promise.resolve({ ok: true, output: "one" })));
    expect(hook.current).toMatchObject({ output: "one", error: "" });
    await act(() => hook.current.convert({ ok: false, error: "JSON 解析失败" }));
    expect(hook.current).toMatchObject({ output: "", error: "JSON 解析失败" });
  });
});

describe("csv-json", () => {
  it("converts CSV to an array of string records and back", async () => {
    renderTool(CsvJsonTool, "a,b\n1,2\n");
    await clickAndSettle("CSV → JSON");
    expect(await screen.findByText(/"a": "1"/)).toBeInTheDocument();
    expect(JSON.parse(result().textContent!)).toEqual([{ a: "1", b: "2" }]);
    type("CSV 或 JSON", '[{"x":"1,5","y":2}]');
    await clickAndSettle("JSON → CSV");
    expect(await screen.findByText(/^x,y/)).toBeInTheDocument();
    expect(result().textContent).toBe('x,y\r\n"1,5",2');
  });

  it.each([
    ["CSV → JSON", " \n", "请粘贴 CSV"],
    ["JSON → CSV", "", "请粘贴 JSON 数组"],
    ["JSON → CSV", "{a", "JSON 解析失败"],
    ["JSON → CSV", '{"a":1}', "需要 JSON 数组（对象列表）"],
  ])("%s of %j says %s", async (button, text, error) => {
    renderTool(CsvJsonTool, text);
    await clickAndSettle(button);
    expect(await screen.findByRole("alert")).toHaveTextContent(error);
  });
});

describe("yaml-json", () => {
  it("starts from its sample, not the prefill, and shows the result only when there is one", async () => {
    renderTool(YamlJsonTool, '{"x":1}');
    expect(screen.getByRole("textbox")).toHaveValue("name: Vantu\ncount: 1\n");
    expect(screen.queryByRole("status", { name: "结果" })).toBeNull();
    await clickAndSettle("转成 JSON");
    expect(await screen.findByRole("status", { name: "结果" })).toHaveTextContent('{ "name": "Vantu", "count": 1 }');
    await clickAndSettle("复制");
    expect(fake.current.written).toEqual(['{\n  "name": "Vantu",\n  "count": 1\n}']);
    expect(screen.queryByText("已复制")).toBeNull();
    await clickAndSettle("转成 YAML");
    expect(await screen.findByRole("alert")).toHaveTextContent("这段 JSON 读不了");
    expect(screen.queryByRole("status", { name: "结果" })).toBeNull();
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "a: 1\n---\nb: 2" } });
    await clickAndSettle("转成 JSON");
    expect(await screen.findByRole("alert")).toHaveTextContent("这段 YAML 读不了");
  });
});

describe("json-ts", () => {
  const output = () => screen.getByRole("textbox", { name: "TypeScript 类型" });

  it("follows the input and the options live, loads the sample and copies with the status in the primary colour", async () => {
    renderTool(JsonTsTool, '[1, "x"]');
    expect(output()).toHaveValue("type Root = (number | string)[];");
    fireEvent.change(screen.getByLabelText("根类型名"), { target: { value: "  Row " } });
    expect(output()).toHaveValue("type Row = (number | string)[];");
    await clickAndSettle("示例");
    expect(output()).toHaveValue(
      "interface Meta {\n  ok: boolean;\n}\n\ninterface Row {\n  id: number;\n  name: string;\n  tags: string[];\n  meta: Meta;\n}",
    );
    fireEvent.click(screen.getByLabelText("所有字段可选"));
    expect((output() as HTMLTextAreaElement).value).toContain("  id?: number;");
    await clickAndSettle("复制");
    expect(fake.current.written[0]).toContain("interface Row {");
    expect(screen.getByText("已复制")).toHaveClass("text-[var(--vantu-primary)]");
  });

  it("merges array items only when asked", () => {
    renderTool(JsonTsTool, '{"items": [{"a": 1}, {"a": 2}]}');
    expect((output() as HTMLTextAreaElement).value).toContain("items: Items2[];");
    fireEvent.click(screen.getByLabelText("数组元素合并"));
    expect((output() as HTMLTextAreaElement).value).toContain("items: Items[];");
  });

  it("shows the parse error in place of a result, and nothing for a blank input", async () => {
    renderTool(JsonTsTool, "{");
    expect(screen.getByRole("alert").textContent).toMatch(/^JSON 无效（位置 \d+）：|^JSON 无效：/);
    expect(output()).toHaveValue("");
    await clickAndSettle("清空");
    expect(screen.queryByRole("alert")).toBeNull();
    expect(screen.getByRole("textbox", { name: "JSON" })).toHaveValue("");
  });
});

describe("json-diff", () => {
  it("compares as the sides change, lists the differences and copies them", async () => {
    renderTool(JsonDiffTool);
    expect(screen.getByRole("textbox", { name: "左侧 JSON" })).toHaveValue('{"a":1}');
    expect(screen.getByText("2 处差异")).toBeInTheDocument();
    expect(within(screen.getByRole("list", { name: "差异" })).getAllByRole("listitem").map((li) => li.textContent)).toEqual([
      "a: 1 → 2",
      "b: 新增 3",
    ]);
    await clickAndSettle("复制差异");
    expect(fake.current.written).toEqual(["a: 1 → 2\nb: 新增 3"]);
    type("右侧 JSON", ' {"a" : 1} ');
    expect(screen.getByText("无差异")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "复制差异" })).toBeDisabled();
    expect(screen.getByRole("status", { name: "右侧" })).toHaveTextContent('{ "a": 1 }');
  });

  it.each([
    ["", '{"a":1}', "左侧 JSON 为空"],
    ["{", "", "左侧 JSON 无效："],
    ["1", "  ", "右侧 JSON 为空"],
  ])("%j against %j says %s first", (left, right, error) => {
    renderTool(JsonDiffTool, "7");
    type("左侧 JSON", left);
    type("右侧 JSON", right);
    expect(screen.getByRole("alert").textContent).toContain(error);
    expect(screen.queryByRole("list", { name: "差异" })).toBeNull();
  });

  it("takes the prefill as its left side", () => {
    renderTool(JsonDiffTool, '"1"');
    type("右侧 JSON", "1");
    expect(screen.getByRole("listitem")).toHaveTextContent('$: 类型 string → number（"1" → 1）');
  });
});

describe("url-params", () => {
  it("parses the query into a table and copies the decoded pairs", async () => {
    renderTool(UrlParamsTool, "?a=1+2&b");
    const rows = () => screen.getAllByRole("row").map((r) => Array.from(r.querySelectorAll("th, td"), (c) => c.textContent));
    expect(rows()).toEqual([
      ["键", "值", "解码后"],
      ["a", "1+2", "1 2"],
      ["b", "", ""],
    ]);
    await clickAndSettle("复制解析结果");
    expect(fake.current.written).toEqual(["a=1 2\nb="]);
    await clickAndSettle("示例");
    expect(rows()[2]).toEqual(["b", "%E4%B8%AD", "中"]);
    await clickAndSettle("清空");
    expect(screen.getByRole("alert")).toHaveTextContent("请粘贴 URL 或查询串");
    type("URL 或查询串", "https://example.com/path");
    expect(screen.getByRole("alert")).toHaveTextContent("无查询参数");
  });

  it("builds the query from rows, encoded as a form or as typed, and keeps both modes' inputs", async () => {
    renderTool(UrlParamsTool, "x=1");
    fireEvent.click(screen.getByRole("button", { name: "构建" }));
    const built = () => screen.getByRole("status", { name: "生成结果" });
    expect(built()).toHaveTextContent("q=%E4%B8%AD%E6%96%87+%E8%AF%8D&page=2");
    fireEvent.click(screen.getByLabelText("URL 编码"));
    expect(built()).toHaveTextContent("q=中文 词&page=2");
    await clickAndSettle("加一行");
    fireEvent.change(screen.getByRole("textbox", { name: "键 3" }), { target: { value: "k" } });
    expect(built()).toHaveTextContent("q=中文 词&page=2&k=");
    for (const n of [1, 2, 3]) fireEvent.change(screen.getByRole("textbox", { name: `键 ${n}` }), { target: { value: "" } });
    expect(screen.getByRole("alert")).toHaveTextContent("请至少填写一个键");

    fireEvent.click(screen.getByRole("button", { name: "解析" }));
    expect(screen.getByRole("textbox", { name: "URL 或查询串" })).toHaveValue("x=1");
    fireEvent.click(screen.getByRole("button", { name: "构建" }));
    expect(screen.getByRole("textbox", { name: "值 3" })).toHaveValue("");
  });
});
