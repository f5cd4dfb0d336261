import { acceptsPrefill } from "@/tools/panel/acceptsPrefill";

const long = "字".repeat(200_000);

describe("acceptsPrefill", () => {
  it.each([
    ["json", '{"a":1}', true],
    ["json", "  [1, 2]\n", true],
    ["json", "你好，世界", false],
    ["json", '{"a":1,}', false],
    ["jwt", "eyJhbGciOi.eyJzdWIiOiIxIn0.c2ln-_=", true],
    ["jwt", "a.b", false],
    ["jwt", "a..c", false],
    ["jwt", "a.b.c.d", false],
    ["jwt", "a.b c.d", false],
    ["url", "HTTPS://example.com/a", true],
    ["url", "name=%E4%B8%AD", true],
    ["url", "100%", false],
    ["url", "ftp://example.com", false],
    ["base64", "aGVsbG8=", true],
    ["base64", "aGk+/w==", true],
    ["base64", "aGVsbG8", false],
    ["base64", "aGV=sbG8", false],
    ["base64", "a===", false],
    ["timestamp", "1700000000", true],
    ["timestamp", "1700000000000", true],
    ["timestamp", "17000000000", false],
    ["timestamp", "2024-05-06 12:30:00", true],
    ["timestamp", "2024-13-45", false],
    ["timestamp", "May 6, 2024", false],
    ["color", "#1a2B3c", true],
    ["color", "fff", true],
    ["color", "#ffff", false],
    ["color", "#ggg", false],
    ["amount-cn", "-1,234,567.89", true],
    ["amount-cn", "12", true],
    ["amount-cn", "1.2.3", false],
    ["amount-cn", "¥12", false],
    ["date-timezone", "2024-05-06T08:00:00Z", true],
    ["date-timezone", "not a date", false],
    ["word-count", "随便一段文字", true],
    ["word-count", long.slice(1), true],
    ["word-count", long, false],
    ["csv-json", `  ${long.slice(1)}  `, true],
    ["text-diff", "a", true],
    ["markdown-preview", "# 标题", true],
    ["dedupe-sort", "b\na", true],
    ["bmi", "180", false],
    ["password", "secret", false],
  ])("%s with %j → %s", (slug, text, accepted) => {
    expect(acceptsPrefill(slug, text)).toBe(accepted);
  });

  it.each(["json", "url", "word-count", "color"])("never accepts an empty or blank text for %s", (slug) => {
    expect(acceptsPrefill(slug, "")).toBe(false);
    expect(acceptsPrefill(slug, " \n\t ")).toBe(false);
  });

  it("does not treat inherited object keys as tools", () => {
    expect(acceptsPrefill("constructor", "x")).toBe(false);
    expect(acceptsPrefill("toString", "x")).toBe(false);
  });
});
