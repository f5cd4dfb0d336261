import { catalogToNodes, isValidCatalog } from "@/navigation/catalogToNodes";
import { clearCatalogIndex, hasCatalogIndex, searchCatalog, setCatalogIndex } from "@/navigation/catalogSearch";
import { categoriesOf, normalizeCategoryRows } from "@/navigation/categoryIndex";
import { groupCategoryColumns, pickLevelOneNodes } from "@/navigation/categoryHelpers";
import { seedCategories } from "@/navigation/seedCategories";
import { avatarColor, siteInitial } from "@/navigation/siteAvatar";
import type { CategoryNode } from "@/navigation/types";
import { catalogOf, sampleCatalog } from "./catalogFixtures";

const node = (id: string, level: number, extra: Partial<CategoryNode> = {}): CategoryNode => ({
  id,
  name: id,
  icon: "",
  sortOrder: 0,
  type: "service",
  parentId: null,
  level,
  slug: null,
  ...extra,
});

describe("catalogue conversion", () => {
  it("numbers siblings by tens, joins ids with two underscores, parent first in file order", () => {
    const { nodes, sites } = catalogToNodes(catalogOf({ a: { s: { g: [{ id: "x", name: "X", url: "https://x.io" }] } }, b: {} }));
    expect(nodes.map((n) => [n.id, n.sortOrder, n.parentId, n.level, n.slug, n.type])).toEqual([
      ["a", 10, null, 1, "a", "service"],
      ["a__s", 10, "a", 2, "s", "service"],
      ["a__s__g", 10, "a__s", 3, "g", "service"],
      ["b", 20, null, 1, "b", "service"],
    ]);
    expect(sites).toEqual([{ id: "x", name: "X", url: "https://x.io", icon: "", description: "", categoryId: "a__s__g", occupations: [] }]);
  });

  it("keeps a level-1 icon and a site's icon and description", () => {
    const catalog = catalogOf({ a: { s: { g: [{ id: "x", name: "X", url: "u", icon: "i.png", desc: "d" }] } } });
    catalog.categories[0].icon = "code";
    const { nodes, sites } = catalogToNodes(catalog);
    expect(nodes[0].icon).toBe("code");
    expect(sites[0]).toMatchObject({ icon: "i.png", description: "d" });
  });

  const valid = sampleCatalog;
  it.each([
    ["the sample", valid, true],
    ["no version", { ...valid, version: undefined }, false],
    ["a numeric updatedAt", { ...valid, updatedAt: 2026 }, false],
    ["empty categories", { ...valid, categories: [] }, false],
    ["categories not an array", { ...valid, categories: {} }, false],
    ["a level-1 entry without sections", { ...valid, categories: [{ id: "a", label: "A" }] }, false],
    ["a numeric level-1 id", { ...valid, categories: [{ id: 1, label: "A", sections: [] }] }, false],
    ["a section without groups", { ...valid, categories: [{ id: "a", label: "A", sections: [{ id: "s", label: "S" }] }] }, false],
    ["a site without url", catalogOf({ a: { s: { g: [{ name: "X" } as never] } } }), false],
    ["a site with a numeric name", catalogOf({ a: { s: { g: [{ name: 5, url: "u" } as never] } } }), false],
    ["a null site", catalogOf({ a: { s: { g: [null as never] } } }), false],
    ["an array", [valid], false],
    ["null", null, false],
    ["extra members and tools", { ...valid, tools: { l1: [] }, extra: 1 }, true],
  ])("%s is valid: %s", (_, value, expected) => {
    expect(isValidCatalog(value)).toBe(expected);
  });
});

describe("catalogue search", () => {
  beforeEach(() => clearCatalogIndex());

  function index(catalog = sampleCatalog) {
    const { nodes, sites } = catalogToNodes(catalog);
    setCatalogIndex(sites, nodes);
  }
  const ids = (query: string) => searchCatalog(query).items.map((i) => i.id);

  it("answers nothing before a catalogue, and for blanks", () => {
    expect(searchCatalog("react")).toEqual({ source: "catalog-none", items: [] });
    index();
    expect(hasCatalogIndex()).toBe(true);
    expect(searchCatalog("   ")).toEqual({ source: "catalog-none", items: [] });
  });

  it.each([
    ["name, any case", "REACT", ["react"]],
    ["description", "协作", ["figma"]],
    ["address", "postgresql.org", ["pg"]],
    ["blanks around", "  vite ", ["vite"]],
    ["a level-3 id", "dev__fe__ui", ["react", "figma"]],
    ["a level-2 id", "dev__fe", ["react", "figma", "vite"]],
    ["a level-1 id answers none", "dev", []],
    ["regex characters are plain text", ".*(", []],
    ["no match", "nothing-here", []],
  ])("by %s", (_, query, expected) => {
    index();
    expect(ids(query)).toEqual(expected);
  });

  it("answers search items in the search command's shape", () => {
    index();
    expect(searchCatalog("figma")).toEqual({
      source: "catalog",
      items: [
        {
          id: "figma",
          name: "Figma",
          url: "https://figma.com/",
          icon: "",
          description: "协作设计",
          category: "dev__fe__ui",
          tags: [],
          occupations: [],
          globalWeight: 0,
          needsProxy: false,
        },
      ],
    });
  });

  it("cuts a text search at 50 and keeps the first of a repeated id; a category answers all", () => {
    const many = Array.from({ length: 80 }, (_, i) => ({ id: `s${i}`, name: `tool ${i}`, url: `https://t${i}.io` }));
    const twice = [{ id: "dup", name: "dup one", url: "https://d1.io" }, { id: "dup", name: "dup two", url: "https://d2.io" }];
    const noId = [{ name: "anon", url: "https://same.io" }, { name: "anon again", url: "https://same.io" }];
    index(catalogOf({ a: { s: { g: [...many, ...twice, ...noId] } } }));
    expect(ids("tool")).toEqual(many.slice(0, 50).map((s) => s.id));
    expect(searchCatalog("dup").items.map((i) => i.name)).toEqual(["dup one"]);
    expect(searchCatalog("anon").items.map((i) => i.name)).toEqual(["anon"]);
    expect(searchCatalog("a__s").items).toHaveLength(84);
    expect(searchCatalog("a__s__g").items.filter((i) => i.id === "dup")).toHaveLength(2);
  });

  it("a huge query finds nothing and does not throw", () => {
    index();
    expect(ids("x".repeat(100_000))).toEqual([]);
  });
});

describe("category rows", () => {
  it("normalises any row and drops what is not an object", () => {
    expect(
      normalizeCategoryRows([
        { id: 7, name: null, sortOrder: "5", type: "infrastructure", level: 2, parentId: "p" },
        { id: "b", type: "weird" },
        "junk",
        null,
      ]),
    ).toEqual([
      { id: "7", name: "", icon: "", sortOrder: 5, type: "infrastructure", parentId: "p", level: 2, slug: null },
      { id: "b", name: "", icon: "", sortOrder: 0, type: "professional", parentId: null, level: 0, slug: null },
    ]);
  });

  it("categories are the level-3 nodes sorted, or every node when none has a level", () => {
    const leveled = [node("c", 3, { sortOrder: 2 }), node("a", 1), node("b", 3, { sortOrder: 2 }), node("z", 3, { sortOrder: 1 })];
    expect(categoriesOf(leveled).map((n) => n.id)).toEqual(["z", "b", "c"]);
    expect(categoriesOf([node("y", 0), node("x", 0)]).map((n) => n.id)).toEqual(["x", "y"]);
  });
});

describe("columns", () => {
  it.each([
    ["the catalogue's service nodes, sorted", [node("b", 1, { sortOrder: 20 }), node("a", 1, { sortOrder: 20 }), node("c", 1, { sortOrder: 10 })], ["c", "a", "b"]],
    ["only service rows, not professional ones", [node("p", 1, { type: "professional" }), node("s", 1)], ["s"]],
    ["built-ins only when nothing else qualifies", [node("svc-x", 1), node("p", 1, { type: "professional" })], ["svc-x"]],
    ["built-ins stand aside for catalogue rows", [node("svc-x", 1), node("a", 1)], ["a"]],
    ["level-2 nodes are not level-1", [node("a", 2)], []],
  ])("level 1: %s", (_, nodes, expected) => {
    expect(pickLevelOneNodes(nodes).map((n) => n.id)).toEqual(expected);
  });

  it("the built-in twelve fill the first column with no second column", () => {
    const columns = groupCategoryColumns(seedCategories);
    expect(columns.map((c) => c.levelOne.name)).toEqual(["开发", "设计", "产品", "内容", "营销", "数据", "财务", "法务", "运营", "协作", "学习", "基础设施"]);
    expect(columns.every((c) => c.levelTwo.length === 0)).toBe(true);
  });

  it("level-2 children follow their parent, sorted", () => {
    const { nodes } = catalogToNodes(sampleCatalog);
    expect(groupCategoryColumns(nodes).map((c) => [c.levelOne.id, c.levelTwo.map((n) => n.id)])).toEqual([
      ["dev", ["dev__fe", "dev__be"]],
      ["art", ["art__paint"]],
    ]);
  });
});

describe("site avatar", () => {
  it.each([
    ["abc", "#1C1C1E"],
    ["  ABC ", "#1C1C1E"],
    ["", "#F06A6A"],
    ["site", "#F06A6A"],
    ["https://a-very-long-address.example.com/with/a/path?and=query", avatarColor("HTTPS://A-VERY-LONG-ADDRESS.EXAMPLE.COM/with/a/path?and=query")],
  ])("colour of %j is %s", (text, colour) => {
    expect(avatarColor(text)).toBe(colour);
  });

  it("hashes wrap to 32 bits and land inside the palette", () => {
    const palette = ["#0052CC", "#5E6AD2", "#1C1C1E", "#A259FF", "#24292F", "#4A154B", "#172B4D", "#F06A6A"];
    for (const text of ["zzzzzzzzzzzzzzzzzzzz", "网址导航", "😀😀😀", "https://figma.com/"]) expect(palette).toContain(avatarColor(text));
  });

  it.each([
    ["figma", "F"],
    ["  étoile", "é"],
    ["知乎", "知"],
    ["😀 smile", "😀"],
    ["   ", "?"],
  ])("initial of %j is %s", (name, initial) => {
    expect(siteInitial(name)).toBe(initial);
  });
});
