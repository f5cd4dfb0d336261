import { ADD_SITE_PREFILL_TTL_MS, stashAddSitePrefill, takeAddSitePrefill } from "@/navigation/addSitePrefill";
import { looksLikeUrl, normalizeSiteUrl, prefillFromText, siteHostName } from "@/navigation/siteUrlRules";
import { addMySite, checkSite, listMySites, removeMySite, submitSite } from "@/navigation/userSiteCommands";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../fakeBridge";

describe("address rules", () => {
  it.each([
    ["example.com", true, "https://example.com/"],
    ["  HTTPS://WWW.Example.COM./Path?q=1  ", true, "https://www.example.com/Path?q=1"],
    ["http://example.com:8080/a", true, "http://example.com:8080/a"],
    ["www.example.com/docs", true, "https://www.example.com/docs"],
    ["localhost", false, null],
    ["localhost:3000", false, null],
    ["http://localhost.example.com", true, null],
    ["127.0.0.1:8080", true, null],
    ["10.0.0.1", true, null],
    ["https://192.168.1.20/admin", true, null],
    ["0.0.0.0", true, null],
    ["http://[::1]:80/", true, null],
    ["printer.local", true, null],
    ["javascript:alert(1)", false, null],
    ["ftp://files.example.com", true, null],
    ["data:text/html,<b>x</b>", false, null],
    ["exa mple.com", false, null],
    ["chat gpt", false, null],
    ["", false, null],
    ["   ", false, null],
    [".example.com", false, "https://.example.com/"],
    ["example.", false, "https://example/"],
    ["nodot", false, "https://nodot/"],
    ["ada@example.com", false, null],
    ["https://user:secret@example.com/", false, null],
  ])("%j looks like an address: %s, normalises to %s", (text, looks, normal) => {
    expect(looksLikeUrl(text)).toBe(looks);
    expect(normalizeSiteUrl(text)).toBe(normal);
  });

  it.each([
    ["www.Example.com/a", "Example.com".toLowerCase()],
    ["https://WWW.figma.com", "figma.com"],
    ["", ""],
    ["  not a host  ", "not a host"],
    ["www.", "www."],
  ])("host name of %j is %j", (text, host) => {
    expect(siteHostName(text)).toBe(host);
  });

  it.each([
    ["www.figma.com/files", { name: "figma.com", url: "https://www.figma.com/files" }],
    ["  ", { name: "", url: "" }],
    ["设".repeat(50), { name: "设".repeat(40), url: "" }],
    ["😀".repeat(45), { name: "😀".repeat(40), url: "" }],
    ["10.0.0.1", { name: "10.0.0.1", url: "10.0.0.1" }],
  ])("prefill of %j", (text, prefill) => {
    expect(prefillFromText(text)).toEqual(prefill);
  });
});

describe("add-site prefill stash", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it.each([
    [60_000, { name: "A", url: "https://a.com/", initialAction: "cloud" }],
    [ADD_SITE_PREFILL_TTL_MS, { name: "A", url: "https://a.com/", initialAction: "cloud" }],
    [121_000, null],
  ])("taken after %d ms gives %j, once", (ms, expected) => {
    stashAddSitePrefill({ name: "old", url: "" });
    stashAddSitePrefill({ name: "A", url: "https://a.com/", initialAction: "cloud" });
    vi.advanceTimersByTime(ms);
    expect(takeAddSitePrefill()).toEqual(expected);
    expect(takeAddSitePrefill()).toBeNull();
  });
});

describe("own-site wrappers", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    bridge = installFakeBridge();
  });
  afterEach(() => removeFakeBridge());

  it("refuse empty input before any command", async () => {
    await expect(checkSite({ url: "  ", keyword: undefined })).rejects.toThrow("请提供网址或关键词");
    await expect(removeMySite("   ")).rejects.toThrow("站点 id 不能为空");
    expect(bridge.calls).toEqual([]);
  });

  it("send trimmed values, null for the missing ones", async () => {
    const item = { name: "A", url: "https://a.com/", description: "" };
    await checkSite({ url: " https://a.com " });
    await checkSite({ keyword: " figma " });
    await listMySites();
    await addMySite(item);
    await submitSite(item);
    await removeMySite(" s1 ");
    expect(bridge.calls).toEqual([
      { cmd: "check_website", args: { url: "https://a.com", keyword: null } },
      { cmd: "check_website", args: { url: null, keyword: "figma" } },
      { cmd: "user_website_api", args: { action: "localList", item: null, id: null } },
      { cmd: "user_website_api", args: { action: "localAdd", item, id: null } },
      { cmd: "user_website_api", args: { action: "submit", item, id: null } },
      { cmd: "user_website_api", args: { action: "localRemove", item: null, id: "s1" } },
    ]);
  });

  it("a failed command rejects with its text", async () => {
    bridge.fail("user_website_api", "[NEED_LOGIN] 请先登录");
    await expect(listMySites()).rejects.toBe("[NEED_LOGIN] 请先登录");
  });
});
