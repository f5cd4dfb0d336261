// Where the category tree comes from, against a real catalogue server on 127.0.0.1.
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { hasCatalogIndex, clearCatalogIndex } from "@/navigation/catalogSearch";
import {
  CATALOG_CACHE_KEY,
  CATALOG_FETCH_TIMEOUT_MS,
  CATALOG_FRESH_MS,
  catalogStatus,
  currentCatalog,
  fetchCatalogNow,
  loadCatalog,
  resetCatalogService,
} from "@/navigation/catalogService";
import { CATEGORY_CACHE_KEY } from "@/navigation/categoryIndex";
import { navStore } from "@/navigation/navStore";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../fakeBridge";
import { catalogOf, sampleCatalog } from "./catalogFixtures";

type Mode = "ok" | "404" | "500" | "text" | "invalid" | "silent";

const NOW = Date.UTC(2026, 11, 13, 12, 0, 0);
const DAY = 24 * 60 * 60 * 1000;

let server: Server;
let mode: Mode = "ok";
let served = sampleCatalog as unknown;
let requests: { url?: string; accept?: string }[] = [];

beforeAll(async () => {
  server = createServer((req, res) => {
    requests.push({ url: req.url, accept: req.headers.accept });
    if (mode === "silent") return;
    const status = mode === "404" ? 404 : mode === "500" ? 500 : 200;
    res.writeHead(status, { "Content-Type": "application/json" });
    res.end(mode === "text" ? "<html>not json</html>" : JSON.stringify(mode === "invalid" ? { version: "v9", categories: [] } : served));
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  window.__vantuRuntime = { productSiteUrl: `http://127.0.0.1:${(server.address() as AddressInfo).port}/site/` };
});
afterAll(async () => {
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  delete window.__vantuRuntime;
});

let bridge: FakeBridge;
let warn: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
  localStorage.clear();
  resetCatalogService();
  clearCatalogIndex();
  navStore.setState(navStore.getInitialState(), true);
  mode = "ok";
  served = sampleCatalog;
  requests = [];
  bridge = installFakeBridge();
  warn = vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "info").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  removeFakeBridge();
});

const cacheCatalog = (catalog: unknown, age: number) =>
  localStorage.setItem(CATALOG_CACHE_KEY, JSON.stringify({ catalog, fetchedAt: NOW - age }));
const cachedEntry = () => JSON.parse(localStorage.getItem(CATALOG_CACHE_KEY) ?? "null");
const state = () => navStore.getState();
const levelOneNames = () => state().categoryNodes.filter((n) => n.level === 1).map((n) => n.name);
const oldCatalog = catalogOf({ old: { s: { g: [{ id: "o", name: "Old", url: "https://old.io" }] } } }, "v0");

describe("catalogue service", () => {
  it("fetches catalog.json under the product website, caches it and makes it current", async () => {
    await expect(loadCatalog()).resolves.toEqual(sampleCatalog);
    expect(requests).toEqual([{ url: "/site/catalog.json", accept: "application/json" }]);
    expect(cachedEntry()).toEqual({ catalog: sampleCatalog, fetchedAt: NOW });
    expect(catalogStatus()).toEqual({ version: "v1", updatedAt: "v1-date", fetchedAt: NOW, source: "network" });
  });

  it.each([
    ["a day old", DAY, 0, "cache"],
    ["just under a week", CATALOG_FRESH_MS - 1, 0, "cache"],
    ["exactly a week old", CATALOG_FRESH_MS, 1, "network"],
    ["from the future", -DAY, 1, "network"],
  ])("a cache %s: %d requests, origin %s", async (_, age, count, origin) => {
    cacheCatalog(oldCatalog, age);
    await loadCatalog();
    expect(requests).toHaveLength(count);
    expect(catalogStatus().source).toBe(origin);
  });

  it.each([
    ["404", "catalog HTTP 404"],
    ["500", "catalog HTTP 500"],
    ["text", "catalog 结构无效"],
    ["invalid", "catalog 结构无效"],
  ] as const)("a %s answer fails the fetch with %s and caches nothing", async (answer, text) => {
    mode = answer;
    await expect(fetchCatalogNow()).rejects.toThrow(text);
    expect(localStorage.getItem(CATALOG_CACHE_KEY)).toBeNull();
    await expect(loadCatalog()).resolves.toBeNull();
    expect(warn).toHaveBeenCalledWith("[catalogService] 拉取失败，尝试缓存", expect.any(Error));
    expect(catalogStatus()).toEqual({ version: null, updatedAt: null, fetchedAt: null, source: "none" });
  });

  it("offline, a 30-day-old cache is used and shown as the cache", async () => {
    mode = "404";
    cacheCatalog(oldCatalog, 30 * DAY);
    expect(catalogStatus()).toEqual({ version: "v0", updatedAt: "v0-date", fetchedAt: NOW - 30 * DAY, source: "cache" });
    await expect(loadCatalog()).resolves.toEqual(oldCatalog);
    expect(currentCatalog()).toEqual(oldCatalog);
  });

  it.each([
    ["not JSON", "{oops"],
    ["a bare number", "42"],
    ["no fetch time", JSON.stringify({ catalog: sampleCatalog })],
    ["a text fetch time", JSON.stringify({ catalog: sampleCatalog, fetchedAt: "yesterday" })],
    ["a broken catalogue", JSON.stringify({ catalog: { ...sampleCatalog, categories: [{ id: "a" }] }, fetchedAt: NOW })],
  ])("a cache entry that is %s counts as absent", async (_, raw) => {
    localStorage.setItem(CATALOG_CACHE_KEY, raw);
    expect(catalogStatus().source).toBe("none");
    mode = "404";
    await expect(loadCatalog()).resolves.toBeNull();
  });

  it("a server that never answers counts as a failure after the time-out", async () => {
    vi.useFakeTimers({ toFake: ["Date", "setTimeout", "clearTimeout"] });
    mode = "silent";
    cacheCatalog(oldCatalog, 10 * DAY);
    const loading = loadCatalog();
    await vi.waitFor(() => expect(requests).toHaveLength(1), { interval: 5 });
    await vi.advanceTimersByTimeAsync(CATALOG_FETCH_TIMEOUT_MS);
    await expect(loading).resolves.toEqual(oldCatalog);
  });
});

describe("navigation store sources", () => {
  it("applies a fresh cache before any wait, then the same catalogue again", async () => {
    cacheCatalog(sampleCatalog, DAY);
    const hydrating = state().hydrateNavCatalog();
    expect(state().categoriesSource).toBe("catalog");
    expect(levelOneNames()).toEqual(["L1 dev", "L1 art"]);
    expect(hasCatalogIndex()).toBe(true);
    await hydrating;
    expect(requests).toEqual([]);
    expect(state().catalogVersion).toBe("v1");
    expect(JSON.parse(localStorage.getItem(CATEGORY_CACHE_KEY) ?? "{}")).toMatchObject({ source: "catalog", savedAt: NOW });
  });

  it("the network catalogue wins over built-ins; categories are its level-3 nodes", async () => {
    await state().hydrateNavCatalog();
    expect(state().categoriesSource).toBe("catalog");
    expect(state().categories.map((n) => n.id)).toEqual(["art__paint__brush", "dev__be__db", "dev__fe__ui", "dev__fe__build"]);
    expect(bridge.calls).toEqual([]);
  });

  it("no catalogue: a category cache cut from a catalogue is used and the cloud is not asked", async () => {
    mode = "404";
    localStorage.setItem(
      CATEGORY_CACHE_KEY,
      JSON.stringify({ items: [{ id: "dev", name: "开发者", level: 1, type: "service" }], savedAt: 1, source: "cloud" }),
    );
    await state().hydrateNavCatalog();
    expect(state().categoriesSource).toBe("cache");
    expect(levelOneNames()).toEqual(["开发者"]);
    expect(bridge.calls).toEqual([]);
  });

  it("no catalogue: cloud rows in the cache show at once, then the cloud's fresh rows", async () => {
    mode = "404";
    localStorage.setItem(
      CATEGORY_CACHE_KEY,
      JSON.stringify({ items: [{ id: "p1", name: "旧", level: 1, type: "professional" }], savedAt: 1, source: "cloud" }),
    );
    let seen: string | null = null;
    bridge.on("list_website_categories", () => {
      seen = state().categoriesSource;
      return { items: [{ id: "c1", name: "云端", icon: "", sortOrder: 1, type: "service", parentId: null, level: 1, slug: null }] };
    });
    await state().hydrateNavCatalog();
    expect(seen).toBe("cache");
    expect(state().categoriesSource).toBe("cloud");
    expect(levelOneNames()).toEqual(["云端"]);
    expect(JSON.parse(localStorage.getItem(CATEGORY_CACHE_KEY) ?? "{}")).toMatchObject({ source: "cloud", items: [{ id: "c1" }] });
  });

  it.each([
    ["no rows", (b: FakeBridge) => b.on("list_website_categories", { items: [] })],
    ["no items member", (b: FakeBridge) => b.on("list_website_categories", {})],
    ["a failure", (b: FakeBridge) => b.fail("list_website_categories", "PostgREST HTTP 错误 (website_categories): status=401, body=")],
  ])("no catalogue, no cache and the cloud answers %s: the built-ins stay", async (_, answer) => {
    mode = "404";
    answer(bridge);
    await state().hydrateNavCatalog();
    expect(state().categoriesSource).toBe("seed");
    expect(levelOneNames()).toHaveLength(12);
    expect(state().catalogVersion).toBeNull();
  });

  it.each([
    ["junk", "][", "seed"],
    ["an empty list", JSON.stringify({ items: [], savedAt: 1, source: "catalog" }), "seed"],
    ["rows that are not objects", JSON.stringify({ items: [1, "x"], savedAt: 1, source: "catalog" }), "seed"],
  ])("a category cache of %s is ignored", async (_, raw, source) => {
    mode = "404";
    localStorage.setItem(CATEGORY_CACHE_KEY, raw);
    bridge.on("list_website_categories", { items: [] });
    await state().hydrateNavCatalog();
    expect(state().categoriesSource).toBe(source);
  });

  it("a catalogue check applies the new catalogue, a failed one leaves the store alone", async () => {
    await state().hydrateNavCatalog();
    served = catalogOf({ next: { s: { g: [] } } }, "v2");
    await expect(state().checkCatalogUpdate()).resolves.toEqual({ version: "v2", updatedAt: "v2-date" });
    expect(levelOneNames()).toEqual(["L1 next"]);
    mode = "500";
    const before = state();
    await expect(state().checkCatalogUpdate()).rejects.toThrow("catalog HTTP 500");
    expect(state().categoryNodes).toBe(before.categoryNodes);
    expect(state().catalogVersion).toBe("v2");
  });

  it("the cloud is not asked while a catalogue is applied", async () => {
    await state().hydrateNavCatalog();
    await state().refreshCategoriesFromCloud();
    expect(bridge.calls).toEqual([]);
  });
});
