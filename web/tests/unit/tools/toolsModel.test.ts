import {
  absoluteItemUrl,
  buildToolsModel,
  isFavouriteItem,
  localToolIds,
  searchItems,
  siteToolsModel,
  toggleItemFavourite,
  type DisplayItem,
} from "@/tools/panel/toolsModel";
import { initialSelection, reconcileSelection } from "@/tools/panel/selection";
import { toolBySlug } from "@/tools/catalog";
import { siteCatalog } from "./siteCatalogFixture";


const item = (over: Partial<DisplayItem>): DisplayItem => ({
  id: "x",
  slug: "x",
  name: "",
  description: "",
  icon: "Braces",
  l1: "",
  l2: "",
  href: "",
  localSlug: null,
  aliases: [],
  ...over,
});

describe("tools model", () => {
  it("converts the local catalogue's ready tools into items that open themselves", () => {
    const model = buildToolsModel(null);
    expect(model.source).toBe("local");
    expect(model.groups).toHaveLength(8);
    expect(model.subGroups).toHaveLength(22);
    expect(model.items).toHaveLength(139);
    expect(model.items[0]).toEqual({
      id: "unit-convert",
      slug: "unit-convert",
      name: "单位换算",
      description: "长度面积体积等 12 类",
      icon: "Ruler",
      l1: "calc",
      l2: "calc-unit",
      href: "",
      localSlug: "unit-convert",
      aliases: ["单位", "换算", "长度"],
    });
  });

  it("reads a site catalogue's tools section, mapping the listed ids to local tools", () => {
    const model = siteToolsModel(siteCatalog)!;
    expect(model.source).toBe("site");
    expect(model.groups.map((g) => g.id)).toEqual(["dev", "web"]);
    expect(model.items.map((i) => [i.id, i.localSlug, i.icon, i.description, i.href])).toEqual([
      ["json", "json", "Braces", "站点描述", "/tools/json"],
      // bmi is a local tool, but not one the site may map.
      ["bmi", null, "LayoutGrid", "站点上的 BMI", "/tools/bmi"],
      ["tinypng", null, "LayoutGrid", "", "https://tiny.example/"],
      ["nohref", null, "LayoutGrid", "", ""],
    ]);
    expect(localToolIds.size).toBe(41);
    for (const id of localToolIds) expect(toolBySlug(id)).toBeDefined();
  });

  it.each([
    ["no tools section", { version: "1" }],
    ["empty items", { tools: { l1: [{ id: "a", label: "A" }], items: [] } }],
    ["empty groups", { tools: { l1: [], items: [{ id: "json" }] } }],
    ["items not a list", { tools: { l1: [{ id: "a", label: "A" }], items: { json: 1 } } }],
    ["a tools section that is text", { tools: "yes" }],
    ["groups that are not objects", { tools: { l1: [1, "a"], items: [{ id: "json" }] } }],
    ["only items without an id", { tools: { l1: [{ id: "a", label: "A" }], items: [{ name: "x" }, 3] } }],
  ])("falls back to the local catalogue with %s", (_what, catalog) => {
    expect(siteToolsModel(catalog)).toBeNull();
    expect(buildToolsModel(catalog).source).toBe("local");
  });

  it("reads a missing or malformed sub-group list as empty", () => {
    const model = siteToolsModel({ tools: { l1: [{ id: "a", label: "A" }], l2: "x", items: [{ id: "json", l1: "a" }] } })!;
    expect(model.subGroups).toEqual([]);
    expect(initialSelection(model)).toEqual({ group: "a", subGroup: null });
  });

  it("searches local aliases but not site aliases, and site entries by their local slug", () => {
    expect(searchItems(buildToolsModel(null), "长度").map((i) => i.id)).toEqual(["unit-convert"]);
    const site = buildToolsModel(siteCatalog);
    expect(searchItems(site, "长度")).toEqual([]);
    expect(searchItems(site, "格式化")).toEqual([]);
    expect(searchItems(site, "TINYPNG").map((i) => i.id)).toEqual(["tinypng"]);
    expect(searchItems(site, "站").map((i) => i.id)).toEqual(["json", "bmi", "tinypng"]);
    expect(searchItems(site, " ").map((i) => i.id)).toEqual(["json", "bmi", "tinypng", "nohref"]);
  });
});

describe("selection", () => {
  const local = buildToolsModel(null);
  const site = buildToolsModel(siteCatalog);

  it("starts at calc / calc-unit locally and at the site's first group and sub-group", () => {
    expect(initialSelection(local)).toEqual({ group: "calc", subGroup: "calc-unit" });
    expect(initialSelection(site)).toEqual({ group: "dev", subGroup: "dev-json" });
  });

  it("moves a selection the model no longer has to the first group or sub-group", () => {
    const kept = { group: "doc", subGroup: "doc-pdf" };
    expect(reconcileSelection(local, kept)).toBe(kept);
    expect(reconcileSelection(site, kept)).toEqual({ group: "dev", subGroup: "dev-json" });
    expect(reconcileSelection(local, { group: "doc", subGroup: "calc-unit" })).toEqual({ group: "doc", subGroup: "doc-convert" });
    expect(reconcileSelection(site, { group: "web", subGroup: "gone" })).toEqual({ group: "web", subGroup: "web-img" });
  });
});

describe("favourites of items", () => {
  it.each([
    ["adds the id", [], item({ id: "json", localSlug: "json" }), ["json"]],
    ["removes the id", ["a", "json"], item({ id: "json", localSlug: "json" }), ["a"]],
    ["removes a stored id and its differing local slug", ["site-json", "b", "json"], item({ id: "site-json", localSlug: "json" }), ["b"]],
    ["removes only the local slug when the id is not stored", ["json", "b"], item({ id: "site-json", localSlug: "json" }), ["b"]],
    ["adds the id of an item without a local tool", ["b"], item({ id: "tinypng" }), ["b", "tinypng"]],
  ])("%s", (_what, stored, target, expected) => {
    expect(toggleItemFavourite(stored, target)).toEqual(expected);
  });

  it("marks an item by its id or by the local tool it opens", () => {
    expect(isFavouriteItem(item({ id: "site-json", localSlug: "json" }), ["json"])).toBe(true);
    expect(isFavouriteItem(item({ id: "tinypng" }), ["json"])).toBe(false);
  });
});

describe("item addresses", () => {
  const base = "https://vantu.example/";
  it.each([
    ["HTTP://other.example/x", "HTTP://other.example/x"],
    ["https://other.example/x", "https://other.example/x"],
    ["/tools/json", "https://vantu.example/tools/json"],
    ["tools/json", "https://vantu.example/tools/json"],
    ["ftp.example/x", "https://vantu.example/ftp.example/x"],
  ])("%s → %s", (href, url) => {
    expect(absoluteItemUrl(href, base)).toBe(url);
    expect(absoluteItemUrl(href, "https://vantu.example")).toBe(url);
  });
});
