// The site catalogue: fetched from the product website, cached in local storage for a week, and
// the stale copy used when the network fails.
import { isValidCatalog, type Catalog } from "@/navigation/catalogToNodes";
import { catalogUrl } from "@/shell/productSite";
import { readStoredJson, writeStoredJson } from "@/shell/storage";

export type { Catalog };

export const CATALOG_CACHE_KEY = "vantu-catalog-v1";
export const CATALOG_FRESH_MS = 7 * 24 * 60 * 60 * 1000;
// A server that never answers counts as a failed fetch instead of holding the page on the
// built-in categories.
export const CATALOG_FETCH_TIMEOUT_MS = 15_000;

export type CatalogOrigin = "network" | "cache" | "none";

export type CatalogStatus = {
  version: string | null;
  updatedAt: string | null;
  fetchedAt: number | null;
  source: CatalogOrigin;
};

type CachedCatalog = { catalog: Catalog; fetchedAt: number };

let current: Catalog | null = null;
let currentFetchedAt: number | null = null;
let currentOrigin: CatalogOrigin = "none";

function makeCurrent(catalog: Catalog, fetchedAt: number, origin: CatalogOrigin): Catalog {
  current = catalog;
  currentFetchedAt = fetchedAt;
  currentOrigin = origin;
  return catalog;
}

/** The cached catalogue, however old; null when the entry is missing or fails its check. */
function readCachedCatalog(): CachedCatalog | null {
  const entry = readStoredJson<unknown>(CATALOG_CACHE_KEY, null);
  if (typeof entry !== "object" || entry === null) return null;
  const { catalog, fetchedAt } = entry as Record<string, unknown>;
  if (typeof fetchedAt !== "number" || !Number.isFinite(fetchedAt) || !isValidCatalog(catalog)) return null;
  return { catalog, fetchedAt };
}

// A fetch time in the future is a broken clock or a broken file: never fresh.
function isFresh(fetchedAt: number, now = Date.now()): boolean {
  return fetchedAt <= now && now - fetchedAt < CATALOG_FRESH_MS;
}

/** The cached catalogue while it is fresh, made current; else null. */
export function readFreshCatalog(): Catalog | null {
  const cached = readCachedCatalog();
  if (!cached || !isFresh(cached.fetchedAt)) return null;
  return makeCurrent(cached.catalog, cached.fetchedAt, "cache");
}

function withTimeout<T>(work: Promise<T>, ms: number): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error(`catalog timeout after ${ms} ms`)), ms);
  });
  return Promise.race([work, timeout]).finally(() => clearTimeout(timer));
}

async function fetchCatalogBody(): Promise<Catalog> {
  const response = await fetch(catalogUrl(), { headers: { Accept: "application/json" } });
  if (!response.ok) throw new Error(`catalog HTTP ${response.status}`);
  let body: unknown;
  try {
    body = await response.json();
  } catch {
    throw new Error("catalog 结构无效");
  }
  if (!isValidCatalog(body)) throw new Error("catalog 结构无效");
  return body;
}

/** Fetches the catalogue now, caches it and makes it current; rejects with the fetch's error. */
export async function fetchCatalogNow(): Promise<Catalog> {
  const catalog = await withTimeout(fetchCatalogBody(), CATALOG_FETCH_TIMEOUT_MS);
  const fetchedAt = Date.now();
  writeStoredJson(CATALOG_CACHE_KEY, { catalog, fetchedAt });
  return makeCurrent(catalog, fetchedAt, "network");
}

/** The fresh cache, else the network, else the stale cache; null when none has one. */
export async function loadCatalog(): Promise<Catalog | null> {
  const fresh = readFreshCatalog();
  if (fresh) return fresh;
  try {
    return await fetchCatalogNow();
  } catch (error) {
    console.warn("[catalogService] 拉取失败，尝试缓存", error);
    const cached = readCachedCatalog();
    return cached ? makeCurrent(cached.catalog, cached.fetchedAt, "cache") : null;
  }
}

export function currentCatalog(): Catalog | null {
  return current;
}

/** The current catalogue's facts, else the cached one's, else all null with source "none". */
export function catalogStatus(): CatalogStatus {
  if (current) {
    return { version: current.version, updatedAt: current.updatedAt, fetchedAt: currentFetchedAt, source: currentOrigin };
  }
  const cached = readCachedCatalog();
  if (cached) {
    return { version: cached.catalog.version, updatedAt: cached.catalog.updatedAt, fetchedAt: cached.fetchedAt, source: "cache" };
  }
  return { version: null, updatedAt: null, fetchedAt: null, source: "none" };
}

/** Forgets the current catalogue (tests start each case from a fresh page). */
export function resetCatalogService(): void {
  current = null;
  currentFetchedAt = null;
  currentOrigin = "none";
}
