// The website-navigation side of the fake cloud for the whole-app tests: bookmarks, opened sites,
// the public site library, the user's own sites and submissions (cloud functions, handed to
// `startFakeCloud({functions})`), and the two REST tables the bar reads through the gateway.
//
//   const nav = navCloud({ sites, categories, userOf: (token) => … });
//   const cloud = await startFakeCloud({ functions: nav.functions });
//   const rest = await startNavRest(nav.restRoute);
//   launchBar({ ..., env: { ...cloud.env, ...rest.env } });
//
// Every handler checks its payload member by member (`demand`), so a payload the bar gets wrong
// is answered 400 and listed in the server's `problems`.
import { demand, hasExactKeys, startFakeHttp } from "./fake_http.mjs";

/** A key of the form the bar accepts for the REST gateway (a long JWT-looking text). */
export const REST_KEY = `eyJ${"r".repeat(120)}`;

const WEBSITE_MEMBERS = ["websiteId", "url", "name", "icon", "category", "occupations"];
const CATEGORY_QUERY =
  "select=id%2Cparent_id%2Clevel%2Cname%2Cslug%2Ctype%2Cicon%2Csort_order&audit_status=eq.approved" +
  "&order=level.asc%2Csort_order.asc%2Cid.asc&limit=200&offset=";
const RECENTS_SELECT = "select=id%2Cuid%2Cwebsite_id%2Curl%2Cname%2Cicon%2Ccategory%2Clast_opened_at%2Copen_count";
const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

const isText = (v) => typeof v === "string";
const isTextOrNull = (v) => v === null || typeof v === "string";

function checkUid(payload) {
  demand(isText(payload.uid) && payload.uid, `uid ${JSON.stringify(payload.uid)}`);
  return payload.uid;
}

/** The site as the bar forwards it: all six members, nulls where the page had none. */
function checkWebsite(website) {
  demand(hasExactKeys(website, WEBSITE_MEMBERS), `website ${JSON.stringify(website)}`);
  demand(isTextOrNull(website.websiteId) && isTextOrNull(website.category), `website ids ${JSON.stringify(website)}`);
  demand(isText(website.url) && isText(website.name) && isText(website.icon), `website texts ${JSON.stringify(website)}`);
  demand(Array.isArray(website.occupations) && website.occupations.every(isText), `occupations ${website.occupations}`);
  return website;
}

/** The uid and the site of a bookmark or opened-site payload. */
function sitePayload(payload) {
  demand(hasExactKeys(payload, ["uid", "website"]), `payload ${JSON.stringify(payload)}`);
  return { uid: checkUid(payload), website: checkWebsite(payload.website) };
}

/** A site as the cloud's tables write it (column spellings). */
function siteColumns(uid, website) {
  const { websiteId, url, name, icon, category } = website;
  return { uid, website_id: websiteId, url, name, icon, category };
}

/**
 * Options: `sites` [{id, name, url, description, …}] of the public library; `categories`, rows of
 * "website_categories"; `userOf(accessToken)`, the uid a token was issued to (null when none).
 * Answers { functions, restRoute, calls } with the state as members.
 */
export function navCloud({ sites = [], categories = [], userOf = () => null } = {}) {
  const bookmarks = new Map(); // uid → [bookmark]
  const recents = []; // rows of "website_recents"
  const mySites = new Map(); // uid → [item]
  const submissions = new Map(); // uid → [item]
  let serial = 0;
  let clock = Date.parse("2026-03-01T08:00:00Z");
  const next = (prefix) => `${prefix}-${++serial}`;
  const now = () => new Date((clock += 1000)).toISOString();
  const listOf = (map, uid) => {
    if (!map.has(uid)) map.set(uid, []);
    return map.get(uid);
  };

  /** The uid behind the login the bar found; a token the service never issued is a problem. */
  const signedIn = (payload) => {
    demand(UUID_V4.test(payload.deviceId ?? ""), `deviceId ${payload.deviceId}`);
    if (payload.accessToken === undefined) return null;
    const uid = userOf(payload.accessToken);
    demand(uid, "an access token the service never issued");
    return uid;
  };

  const functions = {
    toggleBookmark(payload) {
      const { uid, website } = sitePayload(payload);
      const list = listOf(bookmarks, uid);
      const at = list.findIndex((b) => b.url === website.url);
      if (at >= 0) {
        list.splice(at, 1);
        return { action: "removed" };
      }
      const bookmark = { id: next("bookmark"), ...siteColumns(uid, website), occupations: website.occupations, created_at: now() };
      list.push(bookmark);
      return { action: "added", bookmark };
    },
    getBookmarks(payload) {
      demand(hasExactKeys(payload, ["uid"]), `payload ${JSON.stringify(payload)}`);
      return { items: listOf(bookmarks, checkUid(payload)) };
    },
    upsertWebsiteRecent(payload) {
      const { uid, website } = sitePayload(payload);
      const row = recents.find((r) => r.uid === uid && r.url === website.url);
      if (row) {
        row.open_count += 1;
        row.last_opened_at = now();
        return { action: "updated" };
      }
      recents.push({ id: next("recent"), ...siteColumns(uid, website), last_opened_at: now(), open_count: 1 });
      return { action: "inserted", trimmed: 0, skipped: false };
    },
    searchWebsites(payload) {
      demand(hasExactKeys(payload, ["query", "uid"]) && isText(payload.query) && isText(payload.uid), `payload ${JSON.stringify(payload)}`);
      const items = sites
        .filter((s) => s.name.includes(payload.query) || s.category === payload.query)
        .map((s) => ({ tags: [], occupations: [], global_weight: 1, ...s }));
      return { source: "library", items };
    },
    checkWebsite(payload) {
      const known = ["url", "keyword", "accessToken", "deviceId"];
      demand(Object.keys(payload).every((k) => known.includes(k)), `payload ${JSON.stringify(payload)}`);
      demand(isText(payload.url ?? "") && isText(payload.keyword ?? ""), `payload ${JSON.stringify(payload)}`);
      const uid = signedIn(payload);
      const address = payload.url?.toLowerCase();
      const exact = sites.find((s) => address && s.url.toLowerCase() === address) ?? null;
      const similar = sites.filter((s) => s !== exact && payload.keyword && s.name.includes(payload.keyword));
      const ownPending = uid ? (listOf(submissions, uid).find((s) => s.url.toLowerCase() === address) ?? null) : null;
      return { normalizedUrl: address ?? null, exact, similar, ownPending };
    },
    userWebsiteApi(payload) {
      const known = ["action", "item", "id", "accessToken", "deviceId"];
      demand(Object.keys(payload).every((k) => known.includes(k)), `payload ${JSON.stringify(payload)}`);
      const uid = signedIn(payload);
      if (!uid) return { ok: false, code: "NEED_LOGIN", error: "请先登录" };
      const added = (list, extra) => {
        const item = { id: next("site"), ...payload.item, ...extra, created_at: now() };
        list.push(item);
        return { item, duplicate: false };
      };
      switch (payload.action) {
        case "localList":
          return { items: listOf(mySites, uid) };
        case "localAdd":
          return added(listOf(mySites, uid), {});
        case "localRemove": {
          const list = listOf(mySites, uid);
          const at = list.findIndex((s) => s.id === payload.id);
          if (at < 0) return { ok: false, code: "NOT_FOUND", error: "没有这个站点" };
          list.splice(at, 1);
          return { id: payload.id };
        }
        case "submit":
          return added(listOf(submissions, uid), { audit_status: "pending", audit_remark: null });
        case "mySubmissions":
          return { items: listOf(submissions, uid) };
        default:
          demand(false, `action ${payload.action}`);
      }
    },
  };

  /** Answers a GET of the REST gateway for "website_categories" and "website_recents". */
  const restRoute = (request) => {
    demand(request.method === "GET", `method ${request.method}`);
    demand(request.headers.authorization === `Bearer ${REST_KEY}`, `authorization ${request.headers.authorization}`);
    demand(request.headers.accept === "application/json", `accept ${request.headers.accept}`);
    demand(request.headers["accept-profile"] === "public", `accept-profile ${request.headers["accept-profile"]}`);
    const query = request.url.slice(request.url.indexOf("?") + 1);
    const params = new URLSearchParams(query);
    if (request.path === "/website_categories") {
      demand(query === CATEGORY_QUERY + params.get("offset"), `query ${query}`);
      const offset = Number(params.get("offset"));
      return { body: categories.slice(offset, offset + 200) };
    }
    if (request.path === "/website_recents") {
      const uid = params.get("uid")?.replace(/^eq\./, "");
      const limit = Number(params.get("limit"));
      demand(
        query === `${RECENTS_SELECT}&uid=eq.${encodeURIComponent(uid)}&order=last_opened_at.desc&limit=${limit}`,
        `query ${query}`,
      );
      const rows = recents
        .filter((r) => r.uid === uid)
        .sort((a, b) => b.last_opened_at.localeCompare(a.last_opened_at))
        .slice(0, limit);
      return { body: rows };
    }
    demand(false, `no table ${request.path}`);
  };

  return { functions, restRoute, bookmarks, recents, mySites, submissions };
}

/** Serves `route` as the REST gateway; answers the server with the bar's environment for it. */
export async function startNavRest(route) {
  const server = await startFakeHttp(route);
  return Object.assign(server, {
    env: { CLOUDBASE_REST_BASE_URL: server.baseUrl, CLOUDBASE_APIKEY: REST_KEY },
    /** The query strings the gateway received for `table`, in order. */
    queries: (table) => server.requests.filter((r) => r.path === `/${table}`).map((r) => r.url.slice(r.url.indexOf("?") + 1)),
  });
}
