// @vitest-environment node
import { describe, expect, it } from "vitest";
import { convertRadix } from "@/tools/codec/radix";
import { base64DecodeUtf8, base64EncodeUtf8 } from "@/tools/codec/base64";
import { urlDecode, urlEncode } from "@/tools/codec/url";
import { jwtDecode } from "@/tools/codec/jwt";
import { fromMorse, toMorse } from "@/tools/codec/morse";
import { HTML_ENTITY_SAMPLE, htmlEscape, htmlUnescape } from "@/tools/codec/htmlEntity";
import { UNICODE_SAMPLE, unicodeEscape, unicodeUnescape } from "@/tools/codec/unicode";
import { garbleCandidates, garbleReliable, garbleScore } from "@/tools/codec/garble";

describe("radix", () => {
  it.each([
    ["255", 10, 16, "FF"],
    ["ff", 16, 2, "11111111"],
    ["12xyz", 10, 16, "C"],
    ["  -255 ", 10, 16, "-FF"],
    ["0x1f", 16, 10, "31"],
    ["0x1f", 0, 10, "0"], // base 0 reads as base 10, without the hex prefix
    ["Z", 36, 10, "35"],
    ["777", 8, 36, "E7"],
  ])("%j from %i to %i gives %s", (text, from, to, out) => {
    expect(convertRadix(text, from, to)).toEqual({ ok: true, output: out });
  });

  it.each([
    ["xyz", 10, 16, "这个数在当前进制里不成立"],
    ["", 10, 16, "这个数在当前进制里不成立"],
    ["12", 1, 16, "这个数在当前进制里不成立"],
    ["12", 37, 16, "这个数在当前进制里不成立"],
    ["2", 2, 10, "这个数在当前进制里不成立"],
    ["255", 10, 37, "进制要在 2 到 36"],
    ["255", 10, 1, "进制要在 2 到 36"],
  ])("%j from %i to %i fails with %s", (text, from, to, error) => {
    expect(convertRadix(text, from, to)).toEqual({ ok: false, error });
  });
});

describe("base64", () => {
  // RFC 4648 section 10 test vectors, plus UTF-8 text.
  it.each([
    ["", ""],
    ["f", "Zg=="],
    ["fo", "Zm8="],
    ["foo", "Zm9v"],
    ["foob", "Zm9vYg=="],
    ["fooba", "Zm9vYmE="],
    ["foobar", "Zm9vYmFy"],
    ["中文", "5Lit5paH"],
    [" a ", "IGEg"],
  ])("%j encodes to %j and decodes back", (text, b64) => {
    expect(base64EncodeUtf8(text)).toBe(b64);
    if (b64) expect(base64DecodeUtf8(b64)).toEqual({ ok: true, output: text });
  });

  it.each([
    ["SGVsbG8", "Hello"],
    ["SGVs bG8=\n", "Hello"],
    ["  5Lit5paH  ", "中文"],
    ["/w==", "\ufffd"], // a lone 0xFF byte is not UTF-8
  ])("decodes %j forgivingly to %j", (b64, text) => {
    expect(base64DecodeUtf8(b64)).toEqual({ ok: true, output: text });
  });

  it.each([
    ["   ", "请先输入 Base64"],
    ["a-b_", "不是合法的 Base64"],
    ["abcde", "不是合法的 Base64"],
    ["ab=c", "不是合法的 Base64"],
    ["abc===", "不是合法的 Base64"],
  ])("%j fails with %s", (b64, error) => {
    expect(base64DecodeUtf8(b64)).toEqual({ ok: false, error });
  });
});

describe("url", () => {
  it.each([
    ["a b&c", "component", "a%20b%26c"],
    ["a b&c", "full", "a%20b&c"],
    ["中", "component", "%E4%B8%AD"],
    ["-_.!~*'()", "component", "-_.!~*'()"],
    ["http://x.cn/a?b=1#c", "full", "http://x.cn/a?b=1#c"],
  ] as const)("%j in %s mode encodes to %j", (text, mode, out) => {
    expect(urlEncode(text, mode)).toEqual({ ok: true, output: out });
  });

  it("refuses a lone surrogate instead of throwing", () => {
    expect(urlEncode("a\ud800", "component")).toEqual({
      ok: false,
      error: "文本里有不成对的代理字符，无法编码",
    });
  });

  it.each([
    ["%E4%B8%AD", { ok: true, output: "中" }],
    [" a%20b%26c ", { ok: true, output: "a b&c" }],
    ["%E4%B8", { ok: false, error: "不是合法的 URL 编码" }],
    ["%zz", { ok: false, error: "不是合法的 URL 编码" }],
    ["  ", { ok: false, error: "请先输入内容" }],
  ])("decodes %j", (text, result) => {
    expect(urlDecode(text)).toEqual(result);
  });
});

describe("jwt", () => {
  // Tokens built with Python: base64.urlsafe_b64encode(json.dumps(obj)).rstrip("=")
  const HEADER = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9";
  const FULL = `${HEADER}.eyJzdWIiOiIxIiwibmFtZSI6IuW8oOS4iSIsImlhdCI6MTUxNjIzOTAyMiwiZXhwIjoxNTE2MjQyNjIyfQ.sig`;
  const stamp = (ms: number) => `@${ms}`;

  it("shows header and payload indented, with issue and expiry times", () => {
    expect(jwtDecode(`  ${FULL}\n`, stamp)).toEqual({
      ok: true,
      header: '{\n  "alg": "HS256",\n  "typ": "JWT"\n}',
      payload: '{\n  "sub": "1",\n  "name": "张三",\n  "iat": 1516239022,\n  "exp": 1516242622\n}',
      timeLines: ["签发时间（iat）：@1516239022000", "过期时间（exp）：@1516242622000"],
    });
  });

  it.each([
    [`${HEADER}.eyJzdWIiOiIxIn0.sig`, []],
    [`${HEADER}.eyJleHAiOiJzb29uIiwiaWF0IjpudWxsfQ.sig`, []], // exp "soon", iat null
  ])("leaves out time lines without numeric claims", (token, lines) => {
    const r = jwtDecode(token, stamp);
    expect(r.ok && r.timeLines).toEqual(lines);
  });

  it.each([
    ["", "请先输入 JWT"],
    [`${HEADER}.eyJzdWIiOiIxIn0`, "不是合法的 JWT"],
    [`${HEADER}..sig`, "不是合法的 JWT"],
    [`${HEADER}.a.b.c`, "不是合法的 JWT"],
    [`${HEADER}.bm90IGpzb24.sig`, "JWT 解码失败"], // "not json"
    [`${HEADER}.e.sig`, "JWT 解码失败"], // one base64url character cannot be a byte
    [`${HEADER}.WzEsMl0.sig`, "JWT 内容不是对象"], // [1,2]
    [`bnVsbA.eyJzdWIiOiIxIn0.sig`, "JWT 内容不是对象"], // header null
  ])("%j fails with %s", (token, error) => {
    expect(jwtDecode(token, stamp)).toEqual({ ok: false, error });
  });
});

describe("morse", () => {
  it.each([
    ["SOS", "... --- ..."],
    ["hi there", ".... .. / - .... . .-. ."],
    ["a,1!", ".- .----"],
    ["", ""],
  ])("%j to Morse is %j", (text, code) => {
    expect(toMorse(text)).toBe(code);
  });

  it.each([
    [".- -...", "AB"],
    ["  ... --- ...  / .-  ", "SOS A"],
    [".-.-.- .-", "?A"],
    ["", ""],
  ])("%j from Morse is %j", (code, text) => {
    expect(fromMorse(code)).toBe(text);
  });
});

describe("html-entity", () => {
  it("escapes the sample, and non-ASCII as numbers on request", () => {
    expect(htmlEscape(HTML_ENTITY_SAMPLE, false)).toBe(
      "&lt;div class=&quot;a&quot;&gt;中 &amp; 文&lt;/div&gt;",
    );
    expect(htmlEscape("中'😀", true)).toBe("&#20013;&apos;&#128512;");
  });

  it.each([
    ["&#x4e2d;&copy;&foo;", "中©&foo;"],
    ["&#20013;&amp;lt;", "中&lt;"],
    ["&lt &gt;", "&lt >"],
    ["&#x110000;&#1114111;", "&#x110000;\u{10ffff}"],
    ["&nbsp;&iquest;&COPY;", "\u00a0¿&COPY;"],
  ])("%j decodes to %j", (text, out) => {
    expect(htmlUnescape(text)).toBe(out);
  });
});

describe("unicode", () => {
  it.each([
    [UNICODE_SAMPLE, "non-ascii", "\\u4e2d\\u6587\\ud83d\\ude00"],
    ["a中", "non-ascii", "a\\u4e2d"],
    ["a中", "all", "\\u0061\\u4e2d"],
  ] as const)("%j escapes (%s) to %j", (text, scope, out) => {
    expect(unicodeEscape(text, scope)).toBe(out);
  });

  it.each([
    ["\\u{1F600}", "😀"],
    ["\\ud83d\\ude00!", "😀!"],
    ["\\u12", "\\u12"],
    ["\\u{110000}", "\\u{110000}"],
    ["\\u4E2D5", "中5"],
    ["plain", "plain"],
  ])("%j unescapes to %j", (text, out) => {
    expect(unicodeUnescape(text)).toBe(out);
  });
});

describe("garble", () => {
  it("restores UTF-8 bytes shown as Latin-1 from the utf-8 candidate", () => {
    const candidates = garbleCandidates("ä¸\u00ad");
    expect(candidates[0]).toEqual({ encoding: "utf-8", text: "中", score: 100 });
    expect(garbleReliable(candidates)).toBe(true);
  });

  it("restores GBK and Big5 bytes", () => {
    // Python: "中文".encode("gbk").decode("latin-1"), "測試".encode("big5").decode("latin-1")
    expect(garbleCandidates("ÖÐÎÄ")[0].text).toBe("中文");
    const big5 = garbleCandidates("´ú¸Õ");
    expect(big5.map((c) => c.text)).toContain("測試");
  });

  it("drops identical decodings and cannot restore characters above U+00FF", () => {
    const ascii = garbleCandidates("abc");
    expect(ascii).toHaveLength(1);
    expect(garbleReliable(ascii)).toBe(false);
    const high = garbleCandidates("中文");
    expect(high.some((c) => c.text === "中文")).toBe(false);
  });

  it.each([
    ["", -1e9],
    ["中a", 50],
    ["中\ufffd", 50 - 20 - 50],
    ["中中中\ufffd", 75 - 20],
  ])("scores %j as %d", (text, score) => {
    expect(garbleScore(text)).toBeCloseTo(score, 9);
  });
});
