// The eight website-navigation commands through the page's bridge of the real bar: fake cloud
// functions and a fake REST gateway on loopback, the login kept by a real Secret Service. Signed
// out first, then signed in with an e-mail code; the user's own sites find the stored login.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { startFakeAuth } from "./fake_auth.mjs";
import { startFakeCloud } from "./fake_cloud.mjs";
import { navCloud, startNavRest } from "./cloud_nav.mjs";
import { appFixture } from "./fixture.mjs";
import { tempDir } from "./harness.mjs";
import { secretServiceMissing } from "./secret_service.mjs";

const EMAIL = "ada@example.com";
const UID = "user-ada";
const CODE = "123456";
const SESSION_ITEM = { service: "vantudesk", account: "auth-session" };
const DEVICE_ITEM = { service: "vantudesk", account: "device-id" };

const DRAWING = { id: "w-draw", name: "绘画工坊", url: "https://draw.example.com", icon: "", description: "在线绘画", category: "l3-art" };
const WRITING = { id: "w-write", name: "写作助手", url: "https://write.example.com", icon: "", description: "写作", category: "l3-ai" };
// 205 approved categories: two full reads and one that comes back empty.
const CATEGORIES = Array.from({ length: 205 }, (_, i) => ({
  id: `c${String(i).padStart(3, "0")}`,
  parent_id: i < 5 ? null : `c00${i % 5}`,
  level: i < 5 ? 1 : 2,
  name: `分类 ${i}`,
  slug: null,
  type: "professional",
  icon: "",
  sort_order: i,
}));

describe("website navigation commands through the bridge", { skip: secretServiceMissing() ?? false }, () => {
  const app = appFixture();
  let auth;
  let nav;
  let cloud;
  let rest;
  let keyring;
  let bar;

  app.setUp(async () => {
    await app.display();
    auth = await app.fake(startFakeAuth({ users: [{ email: EMAIL, sub: UID }], code: CODE }));
    nav = navCloud({
      sites: [DRAWING, WRITING],
      categories: CATEGORIES,
      userOf: (token) => (auth.issued.some((t) => t.access_token === token) ? UID : null),
    });
    cloud = await app.fake(startFakeCloud({ functions: nav.functions }));
    rest = await app.fake(startNavRest(nav.restRoute));
    const home = tempDir("vantu-home-");
    keyring = await app.keyring({ home });
    bar = app.bar({ home, env: { ...auth.env, ...cloud.env, ...rest.env, ...keyring.env } });
    await bar.ready();
  });

  /** The command's value; a failed command fails the test with its text. */
  const value = async (cmd, args) => {
    const reply = await bar.call(cmd, args);
    assert.equal(reply.ok, true, `${cmd}: ${reply.error}`);
    return reply.value;
  };
  const lastCall = (name) => cloud.calls(name).at(-1);
  const storedToken = () => JSON.parse(keyring.lookup(SESSION_ITEM)).access_token;

  test("signed out: the user's sites ask for a login, the rest answer", async () => {
    assert.equal(keyring.lookup(SESSION_ITEM), null);
    assert.deepEqual(await bar.call("user_website_api", { action: " LocalList " }), { ok: false, error: "[NEED_LOGIN] 请先登录" });
    assert.deepEqual(await bar.call("user_website_api", { action: "local_list" }), { ok: false, error: "未知操作：local_list" });
    assert.deepEqual(cloud.calls("userWebsiteApi"), []);

    const checked = await value("check_website", { url: "  HTTPS://draw.example.com  ", keyword: null });
    assert.equal(checked.exact.id, DRAWING.id);
    // No login: no token; the device id is the keyring's.
    assert.deepEqual(lastCall("checkWebsite"), { url: "HTTPS://draw.example.com", deviceId: keyring.lookup(DEVICE_ITEM) });
    assert.deepEqual(await bar.call("check_website", { url: "  " }), { ok: false, error: "请提供网址或关键词" });

    const found = await value("search_websites", { query: "绘画", uid: "" });
    assert.deepEqual(lastCall("searchWebsites"), { query: "绘画", uid: "" });
    assert.deepEqual(found, {
      source: "library",
      items: [{ id: DRAWING.id, name: DRAWING.name, url: DRAWING.url, icon: "", description: "在线绘画", category: "l3-art", tags: [], occupations: [], globalWeight: 1, needsProxy: false }],
    });
    assert.deepEqual(await bar.call("toggle_bookmark", { uid: 5, website: {} }), {
      ok: false,
      error: "invalid args `uid` for command `toggle_bookmark`: invalid type: integer `5`, expected a string",
    });
    assert.deepEqual(cloud.problems, []);
  });

  test("the category list is read page by page from the gateway", async () => {
    const before = rest.queries("website_categories").length;
    const { items } = await value("list_website_categories");
    assert.equal(items.length, 205);
    assert.deepEqual(items[0], { id: "c000", name: "分类 0", icon: "", sortOrder: 0, type: "professional", parentId: null, level: 1, slug: null });
    assert.deepEqual(items[204], { id: "c204", name: "分类 204", icon: "", sortOrder: 204, type: "professional", parentId: "c004", level: 2, slug: null });
    assert.deepEqual(
      rest.queries("website_categories").slice(before).map((q) => new URLSearchParams(q).get("offset")),
      ["0", "200", "400"],
    );
    assert.deepEqual(rest.problems, []);
  });

  test("signed in through the keyring: all eight commands act for the user", async () => {
    const sent = await value("auth_send_email_code", { email: EMAIL });
    const user = await value("auth_verify_email_code", { verificationId: sent.verificationId, code: CODE, email: EMAIL });
    assert.equal(user.uid, UID);
    const token = storedToken();
    assert.equal(token, auth.issued.at(-1).access_token);
    const device = keyring.lookup(DEVICE_ITEM);

    // Bookmarks: added, listed, removed.
    const site = { websiteId: DRAWING.id, url: DRAWING.url, name: DRAWING.name, category: DRAWING.category };
    const added = await value("toggle_bookmark", { uid: UID, website: site });
    assert.equal(added.action, "added");
    assert.deepEqual(lastCall("toggleBookmark"), { uid: UID, website: { ...site, icon: "", occupations: [] } });
    const bookmark = {
      id: added.bookmark.id,
      uid: UID,
      websiteId: DRAWING.id,
      url: DRAWING.url,
      name: DRAWING.name,
      icon: "",
      category: "l3-art",
      occupations: [],
      createdAt: added.bookmark.createdAt,
    };
    assert.deepEqual(added.bookmark, bookmark);
    assert.deepEqual(await value("get_bookmarks", { uid: UID }), { items: [bookmark] });
    assert.deepEqual(await value("toggle_bookmark", { uid: UID, website: site }), { action: "removed", bookmark: null });
    assert.deepEqual(await value("get_bookmarks", { uid: UID }), { items: [] });

    // Opened sites: recorded, and listed newest first with their counts.
    const writing = { url: WRITING.url, name: WRITING.name, websiteId: null };
    assert.deepEqual(await value("upsert_website_recent", { uid: UID, website: site }), { ok: true, action: "inserted", trimmed: 0, skipped: false });
    assert.deepEqual(await value("upsert_website_recent", { uid: UID, website: writing }), { ok: true, action: "inserted", trimmed: 0, skipped: false });
    assert.deepEqual(await value("upsert_website_recent", { uid: UID, website: site }), { ok: true, action: "updated", trimmed: null, skipped: null });
    const { items: recents } = await value("list_website_recents", { uid: ` ${UID} `, maxCount: 500 });
    assert.deepEqual(
      recents.map((r) => [r.url, r.websiteId, r.openCount]),
      [
        [DRAWING.url, DRAWING.id, 2],
        [WRITING.url, null, 1],
      ],
    );
    assert.match(rest.queries("website_recents").at(-1), /&uid=eq\.user-ada&order=last_opened_at\.desc&limit=100$/);
    await bar.waitForLines("[list_website_recents] ok uid=user-ada max_count=100 rows=2");

    // The user's own sites find the stored login by themselves.
    const item = { name: "我的站", url: "https://mine.example.com", category: "l3-ai" };
    const mine = await value("user_website_api", { action: "LocalAdd", item });
    assert.deepEqual(lastCall("userWebsiteApi"), { action: "localAdd", item, accessToken: token, deviceId: device });
    assert.deepEqual(mine.item, {
      id: mine.item.id,
      name: "我的站",
      url: "https://mine.example.com",
      icon: "",
      description: "",
      category: "l3-ai",
      auditStatus: null,
      auditRemark: null,
      createdAt: mine.item.createdAt,
    });
    assert.equal(mine.duplicate, false);
    assert.deepEqual(await value("user_website_api", { action: "localList" }), { items: [mine.item] });
    assert.deepEqual(await value("user_website_api", { action: "localRemove", id: ` ${mine.item.id} ` }), { id: mine.item.id });
    assert.deepEqual(lastCall("userWebsiteApi"), { action: "localRemove", id: mine.item.id, accessToken: token, deviceId: device });
    assert.deepEqual(await value("user_website_api", { action: "localList" }), { items: [] });
    assert.deepEqual(await bar.call("user_website_api", { action: "submit" }), { ok: false, error: "缺少站点信息" });

    const submitted = await value("user_website_api", { action: "submit", item: { name: "新站", url: "https://new.example.com" } });
    assert.equal(submitted.item.auditStatus, "pending");
    assert.deepEqual((await value("user_website_api", { action: "mySubmissions" })).items, [submitted.item]);

    // The check now names the token and finds the user's own submission.
    const checked = await value("check_website", { url: "https://new.example.com" });
    assert.deepEqual(lastCall("checkWebsite"), { url: "https://new.example.com", accessToken: token, deviceId: device });
    assert.equal(checked.ownPending.id, submitted.item.id);
    assert.equal(checked.ownPending.auditStatus, "pending");

    // The token never reaches the bar's output.
    assert.deepEqual(bar.matching(token), []);
    assert.deepEqual([cloud.problems, rest.problems, auth.problems], [[], [], []]);
  });
});
