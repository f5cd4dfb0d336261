import { authStore } from "@/auth/authStore";
import { clearCatalogIndex, setCatalogIndex } from "@/navigation/catalogSearch";
import { searchSites, toggleSiteBookmark } from "@/navigation/siteCommands";
import { recordSiteOpen } from "@/navigation/trackSiteOpen";
import type { CatalogSite, CategoryNode } from "@/navigation/types";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

const node = (id: string, level: number, parentId: string | null): CategoryNode => ({
  id,
  name: id,
  icon: "",
  sortOrder: 0,
  type: "service",
  parentId,
  level,
  slug: null,
});
const site = (id: string, name: string, url: string): CatalogSite => ({
  id,
  name,
  url,
  icon: "",
  description: "",
  categoryId: "a__s__g",
  occupations: [],
});

describe("site commands", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    resetStores();
    clearCatalogIndex();
    bridge = installFakeBridge();
  });
  afterEach(() => removeFakeBridge());

  it.each([
    ["nobody signed in, no uid given", null, undefined, ""],
    ["the signed-in uid", testUser, undefined, "u-1"],
    ["a given uid wins", testUser, "u-9", "u-9"],
  ])("without a catalogue asks the cloud with %s", async (_, user, uid, sent) => {
    resetStores(user);
    bridge.on("search_websites", { source: "db", items: [] });
    await expect(searchSites("  Chat GPT ", uid)).resolves.toEqual({ source: "db", items: [] });
    expect(bridge.calls).toEqual([{ cmd: "search_websites", args: { query: "  Chat GPT ", uid: sent } }]);
  });

  it("with a catalogue searches it and sends nothing", async () => {
    setCatalogIndex([site("s1", "Figma", "https://figma.com/")], [node("a", 1, null), node("a__s", 2, "a"), node("a__s__g", 3, "a__s")]);
    const answer = await searchSites("fig", "u-1");
    expect(answer.source).toBe("catalog");
    expect(answer.items.map((item) => item.id)).toEqual(["s1"]);
    expect(bridge.calls).toEqual([]);
  });

  it("a failed search rejects with the command's text", async () => {
    bridge.fail("search_websites", "云函数请求失败 (searchWebsites): refused");
    await expect(searchSites("x")).rejects.toBe("云函数请求失败 (searchWebsites): refused");
  });

  it("a bookmark toggle needs a user before anything is sent", async () => {
    const website = { websiteId: null, url: "https://a.com", name: "A", icon: "", category: null, occupations: [] };
    await expect(toggleSiteBookmark(website)).rejects.toThrow("请先登录");
    expect(bridge.calls).toEqual([]);
    resetStores(testUser);
    await toggleSiteBookmark(website);
    expect(bridge.calls).toEqual([{ cmd: "toggle_bookmark", args: { uid: "u-1", website } }]);
  });
});

describe("recording an opened site", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    resetStores(testUser);
    bridge = installFakeBridge();
  });
  afterEach(() => removeFakeBridge());

  it.each([
    [
      "a bare address gets every member filled",
      { url: "  https://a.com/x  " },
      { websiteId: null, url: "https://a.com/x", name: "https://a.com/x", icon: "", category: null, occupations: [] },
    ],
    [
      "a full site goes on as it is",
      { websiteId: "w1", url: "https://b.com", name: "B", icon: "b.png", category: "c3", occupations: ["dev"] },
      { websiteId: "w1", url: "https://b.com", name: "B", icon: "b.png", category: "c3", occupations: ["dev"] },
    ],
    [
      "nulls become the defaults",
      { websiteId: null, url: "https://c.com", name: "", icon: null, category: null, occupations: null },
      { websiteId: null, url: "https://c.com", name: "https://c.com", icon: "", category: null, occupations: [] },
    ],
  ])("%s", (_, siteIn, website) => {
    recordSiteOpen(siteIn);
    expect(bridge.calls).toEqual([{ cmd: "upsert_website_recent", args: { uid: "u-1", website } }]);
  });

  it("sends nothing signed out or for a blank address", () => {
    recordSiteOpen({ url: "   " });
    authStore.setState({ user: null });
    recordSiteOpen({ url: "https://a.com" });
    expect(bridge.calls).toEqual([]);
  });

  it("a failure only warns", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    bridge.fail("upsert_website_recent", "[NEED_LOGIN] 请先登录");
    expect(() => recordSiteOpen({ url: "https://a.com" })).not.toThrow();
    await vi.waitFor(() => expect(warn).toHaveBeenCalledWith("[upsertWebsiteRecent]", "[NEED_LOGIN] 请先登录"));
    warn.mockRestore();
  });
});
