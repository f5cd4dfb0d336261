import {
  FAVOURITES_KEY,
  isToolIconName,
  searchTools,
  subGroupsOf,
  toolBySlug,
  toolCatalog,
  toolFavourites,
  toolGroups,
  toolIcon,
  toolIcons,
  toolsOfSubGroup,
  toolSubGroups,
} from "@/tools/catalog";
import { Braces, CodeXml } from "lucide-react";

// Every sub-group with its tools in list order, as the panel must show them.
const subGroupTools: Record<string, string[]> = {
  "calc-unit": ["unit-convert", "percent", "data-size", "ratio", "angle", "cooking"],
  "calc-finance": ["amount-cn", "loan", "compound", "mortgage", "income-tax", "profit", "saving", "installment", "tax-price", "discount", "cagr"],
  "calc-health": ["bmi", "body-fat", "bmr", "tdee", "heart-rate", "water"],
  "calc-basic": ["calculator", "fraction", "gcd-lcm", "stat-basic"],
  "calc-science": ["scientific", "ohm"],
  "text-tidy": ["word-count", "dedupe-sort", "strip-blank", "space", "case-convert", "text-tradsimp", "text-pinyin", "text-replace"],
  "text-match": ["text-diff", "regex", "similarity", "keyword-density", "dup-line", "text-regexvis"],
  "text-md": ["markdown-preview", "md-html", "md-toc"],
  "image-color": ["color", "palette", "css-gradient", "contrast", "image-picker", "harmony", "color-blind", "color-mix", "color-cmyk", "color-export"],
  "image-photo": ["image-compress", "image-convert", "image-crop", "image-rotate", "image-watermark", "image-exif", "image-base64", "image-size", "image-grid", "image-favicon", "image-slice", "image-frame", "image-compare"],
  "image-qr": ["barcode", "qrcode", "qr-decode", "qr-wifi", "qr-vcard"],
  "time-clock": ["timestamp", "world-clock", "timer", "tz-meeting", "ts-batch"],
  "time-date": ["date-timezone", "date-calc", "date-math", "week-quarter", "workday", "age", "lunar"],
  "encode-codec": ["radix", "base64", "url", "jwt", "morse", "html-entity", "unicode", "garble"],
  "encode-hash": ["hash-uuid", "hmac", "file-hash", "crc32", "aes"],
  "gen-secret": ["password", "random-number", "random-pick", "shuffle"],
  "dev-data": ["json", "csv-json", "yaml-json", "json-ts", "xml-json", "sql-format", "url-params", "json-diff", "xml-format", "assets-minify", "px-rem"],
  "dev-cron": ["cron", "cron-builder"],
  "doc-convert": ["table-markdown", "html-md", "csv-md", "image-pdf"],
  "doc-zip": ["zip", "zip-preview"],
  "doc-excel": ["excel-compare", "excel-match", "excel-merge", "excel-split", "excel-dedupe", "excel-summary", "excel-clean", "excel-mask"],
  "doc-pdf": ["pdf-merge", "pdf-split", "pdf-rotate", "pdf-watermark", "pdf-to-image", "pdf-to-text", "pdf-reader", "pdf-metadata", "pdf-page-numbers"],
};

describe("tool catalogue", () => {
  it("holds 139 tools with unique lower-case hyphenated slugs, each ready", () => {
    const slugs = toolCatalog.map((t) => t.slug);
    expect(slugs).toHaveLength(139);
    expect(new Set(slugs).size).toBe(139);
    for (const slug of slugs) expect(slug).toMatch(/^[a-z0-9]+(-[a-z0-9]+)*$/);
    expect(toolCatalog.every((t) => t.status === "ready")).toBe(true);
  });

  it("lists 8 groups and 22 sub-groups in order, every tool under its sub-group's group", () => {
    expect(toolGroups.map((g) => g.id)).toEqual(["calc", "text", "image", "time", "encode", "generate", "dev", "doc"]);
    expect(toolSubGroups.map((s) => s.id)).toEqual(Object.keys(subGroupTools));
    expect(subGroupsOf("doc").map((s) => s.id)).toEqual(["doc-convert", "doc-zip", "doc-excel", "doc-pdf"]);
    for (const t of toolCatalog) expect(toolSubGroups.find((s) => s.id === t.l2)?.l1).toBe(t.category);
  });

  it.each(Object.entries(subGroupTools))("lists sub-group %s in its order", (subGroup, slugs) => {
    expect(toolsOfSubGroup(subGroup).map((t) => t.slug)).toEqual(slugs);
  });

  it("covers every tool exactly once across the sub-groups", () => {
    expect(Object.values(subGroupTools).flat().sort()).toEqual(toolCatalog.map((t) => t.slug).sort());
  });

  it("resolves every record's icon within the set of 86, and draws Braces for any other name", () => {
    expect(Object.keys(toolIcons)).toHaveLength(86);
    for (const t of toolCatalog) {
      expect(isToolIconName(t.icon)).toBe(true);
      expect(toolIcon(t.icon)).toBe(toolIcons[t.icon]);
      expect(toolIcon(t.icon)).toBeTruthy();
    }
    expect(toolIcon("Code2")).toBe(CodeXml);
    expect(toolIcon("Sparkles")).toBe(Braces);
    expect(toolIcon("constructor")).toBe(Braces);
  });

  it("looks tools up by slug", () => {
    expect(toolBySlug("unit-convert")?.name).toBe("单位换算");
    expect(toolBySlug("html-entity")?.aliases).toEqual(["实体", "转义", "&lt;", "&amp;"]);
    expect(toolBySlug("unicode")?.description).toBe("\\uXXXX 与码点互转");
    expect(toolBySlug("nope")).toBeUndefined();
  });
});

describe("searchTools", () => {
  const slugsFor = (q: string) => searchTools(q, toolCatalog).map((t) => t.slug);

  it.each([
    ["an alias", "长度", ["unit-convert"]],
    ["a description", "月供", ["loan", "mortgage"]],
    ["a slug", "tz-meeting", ["tz-meeting"]],
    ["an alias in another case", "levenshtein", ["similarity"]],
    ["a name across records in catalogue order", "二维码", ["qrcode", "qr-decode", "qr-wifi", "qr-vcard"]],
    ["the alias \\u", "\\u", ["unicode"]],
    ["an escaped alias", "&amp;", ["html-entity"]],
    ["surrounding spaces", "  bmi  ", ["bmi"]],
    ["no match", "没有这个工具", []],
  ])("finds by %s", (_what, query, slugs) => {
    expect(slugsFor(query)).toEqual(slugs);
  });

  it("finds every tool that mentions PDF in any case and keeps catalogue order", () => {
    const expected = toolCatalog
      .filter((t) => [t.name, t.description, t.slug, ...t.aliases].join("\n").toLowerCase().includes("pdf"))
      .map((t) => t.slug);
    expect(slugsFor("PDF")).toEqual(expected);
    expect(slugsFor("pdf")).toEqual(expected);
    expect(expected).toContain("image-pdf");
    expect(expected).toContain("pdf-page-numbers");
    expect(expected).toHaveLength(10);
  });

  it("answers the whole catalogue for an empty or blank query", () => {
    expect(slugsFor("")).toHaveLength(139);
    expect(slugsFor("   ")).toEqual(toolCatalog.map((t) => t.slug));
  });

  it("does not match across the line break that joins the fields", () => {
    // name "BMI" and description "身高体重算体质指数" must not join into "bmi身高".
    expect(slugsFor("bmi身高")).toEqual([]);
  });
});

describe("toolFavourites", () => {
  beforeEach(() => localStorage.clear());

  it.each([
    ["missing", null, []],
    ["empty", "", []],
    ["invalid JSON", "[\"json\"", []],
    ["not an array", "{\"json\":true}", []],
    ["a string", "\"json\"", []],
    ["an array with junk", "[\"json\", 3, \"\", null, \"url\"]", ["json", "url"]],
  ])("reads a %s value", (_what, stored, expected) => {
    if (stored !== null) localStorage.setItem(FAVOURITES_KEY, stored);
    expect(toolFavourites.read()).toEqual(expected);
  });

  it("adds at the end, removes when present, and moves a re-added id to the end", () => {
    localStorage.setItem(FAVOURITES_KEY, JSON.stringify(["json", "url"]));
    expect(toolFavourites.toggle("bmi")).toEqual(["json", "url", "bmi"]);
    expect(toolFavourites.toggle("json")).toEqual(["url", "bmi"]);
    expect(toolFavourites.toggle("json")).toEqual(["url", "bmi", "json"]);
    expect(JSON.parse(localStorage.getItem(FAVOURITES_KEY)!)).toEqual(["url", "bmi", "json"]);
  });

  it("starts a fresh list over a malformed value", () => {
    localStorage.setItem(FAVOURITES_KEY, "not json");
    expect(toolFavourites.toggle("json")).toEqual(["json"]);
    expect(localStorage.getItem(FAVOURITES_KEY)).toBe("[\"json\"]");
  });

  it("still answers the new list when storage refuses the write", () => {
    localStorage.setItem(FAVOURITES_KEY, JSON.stringify(["url"]));
    const setItem = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    try {
      expect(toolFavourites.toggle("json")).toEqual(["url", "json"]);
    } finally {
      setItem.mockRestore();
    }
    expect(toolFavourites.read()).toEqual(["url"]);
  });
});
