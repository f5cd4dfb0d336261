import { fireEvent, screen, waitFor } from "@testing-library/react";
import Base64Tool from "@/tools/codec/Base64Tool";
import GarbleTool from "@/tools/codec/GarbleTool";
import HtmlEntityTool from "@/tools/codec/HtmlEntityTool";
import JwtTool from "@/tools/codec/JwtTool";
import MorseTool from "@/tools/codec/MorseTool";
import RadixTool from "@/tools/codec/RadixTool";
import UnicodeTool from "@/tools/codec/UnicodeTool";
import UrlTool from "@/tools/codec/UrlTool";
import { alerts, click, renderTool, settle, type, useFakeClipboard } from "../screenTesting";

const clipboard = useFakeClipboard();
const result = (name = "结果") => screen.getByRole("status", { name }).textContent;

describe("radix", () => {
  it.each([
    ["255", 10, 16, "FF"],
    ["ff", 16, 2, "11111111"],
    ["12xyz", 10, 10, "12"],
    ["-255", 10, 16, "-FF"],
    ["0x1f", 16, 10, "31"],
  ])("%s from %d to %d shows %s and copies it", async (text, from, to, shown) => {
    renderTool(RadixTool);
    type("从", String(from));
    type("到", String(to));
    type("数值", text);
    expect(result()).toBe(shown);
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual([shown]);
    expect(screen.getByText("已复制")).toBeInTheDocument();
  });

  it.each([
    ["xyz", 10, 16, "这个数在当前进制里不成立"],
    ["255", 10, 37, "进制要在 2 到 36"],
    ["255", 1, 16, "这个数在当前进制里不成立"],
  ])("%s from %d to %d shows %s and copies nothing", async (text, from, to, message) => {
    renderTool(RadixTool);
    type("从", String(from));
    type("到", String(to));
    type("数值", text);
    expect(alerts()).toEqual([message]);
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual([]);
    expect(screen.queryByText("已复制")).toBeNull();
  });

  it("opens on 255 from 10 to 16", () => {
    renderTool(RadixTool);
    expect(result()).toBe("FF");
  });
});

describe("base64", () => {
  it("encodes and decodes UTF-8, copies the result and clears the word on the next press", async () => {
    renderTool(Base64Tool);
    expect(screen.getByRole("button", { name: "复制" })).toBeDisabled();
    type("输入文本或 Base64", "中文");
    click("编码");
    expect(result()).toBe("5Lit5paH");
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual(["5Lit5paH"]);
    expect(screen.getByText("已复制")).toBeInTheDocument();
    type("输入文本或 Base64", "5Lit5paH");
    click("解码");
    expect(result()).toBe("中文");
    expect(screen.queryByText("已复制")).toBeNull();
  });

  it.each([
    ["SGVsbG8", "Hello", []],
    [" SGVs\nbG8= ", "Hello", []],
    ["SGV-sbG8", "", ["不是合法的 Base64"]],
    ["   ", "", ["请先输入 Base64"]],
  ])("decoding %j shows %j", (input, shown, errors) => {
    renderTool(Base64Tool);
    type("输入文本或 Base64", "x");
    click("编码");
    type("输入文本或 Base64", input);
    click("解码");
    expect(result()).toBe(shown);
    expect(alerts()).toEqual(errors);
  });

  it("takes a prefill on first mount only, and a failed copy says so", async () => {
    const { rerender } = renderTool(Base64Tool, "aGVsbG8=");
    rerender(<Base64Tool layout="embedded" initialInput="b3RoZXI=" />);
    expect(screen.getByPlaceholderText("输入文本或 Base64")).toHaveValue("aGVsbG8=");
    click("解码");
    expect(result()).toBe("hello");
    clipboard.current.failWrites();
    click("复制");
    await settle();
    expect(screen.getByText("复制失败")).toBeInTheDocument();
  });
});

describe("url", () => {
  it.each([
    ["组件编码", "a b&c", "a%20b%26c"],
    ["完整 URL", "a b&c", "a%20b&c"],
    ["完整 URL", "https://例子.cn/路径?q=1#x", "https://%E4%BE%8B%E5%AD%90.cn/%E8%B7%AF%E5%BE%84?q=1#x"],
  ])("in %s mode encodes %j to %s", (mode, input, encoded) => {
    renderTool(UrlTool);
    click(mode);
    type("输入文本或 URL", input);
    click("编码");
    expect(result()).toBe(encoded);
  });

  it.each([
    ["%E4%B8%AD", "中", []],
    ["%E4%B8", "", ["不是合法的 URL 编码"]],
    ["", "", ["请先输入内容"]],
  ])("decodes %j to %j", (input, shown, errors) => {
    renderTool(UrlTool);
    type("输入文本或 URL", "ok");
    click("编码");
    type("输入文本或 URL", input);
    click("解码");
    expect(result()).toBe(shown);
    expect(alerts()).toEqual(errors);
  });

  it("starts with the prefilled address", () => {
    renderTool(UrlTool, "https://a.cn/?q=%E4%B8%AD");
    click("解码");
    expect(result()).toBe("https://a.cn/?q=中");
  });
});

describe("jwt", () => {
  const part = (value: unknown) => Buffer.from(JSON.stringify(value)).toString("base64url");
  const token = (payload: unknown) => `${part({ alg: "HS256", typ: "JWT" })}.${part(payload)}.c2ln`;

  it("shows header, payload and the issue and expiry times; copies each box with its name", async () => {
    renderTool(JwtTool, token({ sub: "张三", iat: 1700000000, exp: 1700003600 }));
    click("解码");
    expect(result("Header")).toBe('{\n  "alg": "HS256",\n  "typ": "JWT"\n}');
    expect(result("Payload")).toBe('{\n  "sub": "张三",\n  "iat": 1700000000,\n  "exp": 1700003600\n}');
    expect(screen.getByText(/^签发时间（iat）：/)).toHaveTextContent(new Date(1700000000 * 1000).toLocaleString());
    expect(screen.getByText(/^过期时间（exp）：/)).toBeInTheDocument();
    const [copyHeader, copyPayload] = screen.getAllByRole("button", { name: "复制" });
    fireEvent.click(copyPayload);
    await settle();
    expect(screen.getByText("已复制 Payload")).toBeInTheDocument();
    fireEvent.click(copyHeader);
    await settle();
    expect(screen.getByText("已复制 Header")).toBeInTheDocument();
    expect(clipboard.current.written[0]).toContain('"sub": "张三"');
  });

  it.each([
    ["a.b", "不是合法的 JWT"],
    [token([1, 2]), "JWT 内容不是对象"],
    ["eyJ.e30.x", "JWT 解码失败"],
    ["", "请先输入 JWT"],
  ])("%j gives %s and clears the previous result", (text, error) => {
    renderTool(JwtTool, token({ iat: 1 }));
    click("解码");
    type("粘贴 JWT", text);
    click("解码");
    expect(alerts()).toEqual([error]);
    expect(result("Payload")).toBe("");
    expect(screen.queryByText(/签发时间/)).toBeNull();
    for (const button of screen.getAllByRole("button", { name: "复制" })) expect(button).toBeDisabled();
  });

  it("shows no expiry line without exp", () => {
    renderTool(JwtTool, token({ iat: 1700000000 }));
    click("解码");
    expect(screen.getByText(/签发时间/)).toBeInTheDocument();
    expect(screen.queryByText(/过期时间/)).toBeNull();
  });
});

describe("morse", () => {
  it.each([
    ["文字转摩斯", "SOS", "... --- ..."],
    ["文字转摩斯", "hi there", ".... .. / - .... . .-. ."],
    ["摩斯转文字", ".- -...", "AB"],
    ["摩斯转文字", "... ...... / .-", "S? A"],
  ])("%s: %j gives %j", (direction, input, output) => {
    renderTool(MorseTool);
    click(direction);
    type("输入", input);
    expect(result()).toBe(output);
  });

  it("opens on SOS and names the input after the direction", async () => {
    renderTool(MorseTool);
    expect(result()).toBe("... --- ...");
    expect(screen.getByPlaceholderText("字母和数字")).toBeInTheDocument();
    click("摩斯转文字");
    expect(screen.getByPlaceholderText("用空格分开，词之间用 /")).toBeInTheDocument();
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual(["?"]);
  });
});

describe("html-entity", () => {
  it("encodes the sample, with numeric references on request", () => {
    renderTool(HtmlEntityTool);
    expect(result()).toBe("（空）");
    click("示例");
    expect(result()).toBe("&lt;div class=&quot;a&quot;&gt;中 &amp; 文&lt;/div&gt;");
    fireCheckbox("非 ASCII 转数字实体");
    expect(result()).toBe("&lt;div class=&quot;a&quot;&gt;&#20013; &amp; &#25991;&lt;/div&gt;");
  });

  it("decodes references, keeping unknown ones; switching moves the result into the input", async () => {
    renderTool(HtmlEntityTool);
    click("解码");
    expect(screen.queryByLabelText("非 ASCII 转数字实体")).toBeNull();
    type("粘贴 HTML 实体", "&#x4e2d;&copy;&foo;&#20013");
    expect(result()).toBe("中©&foo;&#20013");
    click("双向切换");
    expect(screen.getByPlaceholderText("粘贴文本")).toHaveValue("中©&foo;&#20013");
    expect(result()).toBe("中©&amp;foo;&amp;#20013");
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual(["中©&amp;foo;&amp;#20013"]);
    click("示例");
    expect(screen.queryByText("已复制")).toBeNull();
    click("清空");
    expect(result()).toBe("（空）");
  });
});

describe("unicode", () => {
  it.each([
    ["示例", null, "\\u4e2d\\u6587\\ud83d\\ude00"],
    ["编码", "A中", "A\\u4e2d"],
  ])("%s escapes code points", (button, input, output) => {
    renderTool(UnicodeTool);
    click(button);
    if (input !== null) type("输入文本", input);
    expect(result()).toBe(output);
  });

  it("escapes every character in the all scope and decodes both escape forms", () => {
    renderTool(UnicodeTool);
    type("输入文本", "A中");
    click("全部字符");
    expect(result()).toBe("\\u0041\\u4e2d");
    click("解码");
    expect(screen.queryByRole("button", { name: "全部字符" })).toBeNull();
    type("粘贴 \\uXXXX", "\\u{1F600}\\ud83d\\ude00\\u12");
    expect(result()).toBe("😀😀\\u12");
  });
});

describe("garble", () => {
  it("restores UTF-8 read as Latin-1 from the utf-8 candidate with score 100.0", async () => {
    renderTool(GarbleTool);
    type("乱码文本", "ä¸\u00ad");
    const first = screen.getAllByRole("listitem")[0];
    expect(first).toHaveTextContent("utf-8 · 分数 100.0");
    expect(first).toHaveTextContent("中");
    expect(screen.queryByText("无法可靠还原")).toBeNull();
    fireEvent.click(first.querySelector("button")!);
    await settle();
    expect(clipboard.current.written).toEqual(["中"]);
    expect(screen.getByText("已复制")).toHaveClass("text-[var(--vantu-primary)]");
  });

  it("says it cannot restore text whose characters lost their high bits", () => {
    renderTool(GarbleTool);
    type("乱码文本", "中文");
    expect(alerts()).toEqual(["无法可靠还原"]);
    expect(screen.getAllByRole("listitem").length).toBeGreaterThan(0);
  });

  it("asks for text on a blank repair and always shows the limits note", async () => {
    renderTool(GarbleTool);
    expect(screen.getByText("只能修复「编码错配」类乱码，不能修复已丢失的信息")).toBeInTheDocument();
    click("尝试修复");
    expect(alerts()).toEqual(["请粘贴疑似乱码文本"]);
    type("乱码文本", "ÖÐÎÄ");
    click("尝试修复");
    expect(alerts()).toEqual([]);
    await waitFor(() => expect(screen.getAllByRole("listitem")[0]).toHaveTextContent("中文"));
  });
});

function fireCheckbox(name: string) {
  fireEvent.click(screen.getByRole("checkbox", { name }));
}
