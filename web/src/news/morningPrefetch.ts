// Warms the user's morning news list once per half hour of a web view's life, at sign-in.
import { fetchNews } from "@/news/newsCommands";
import type { GetNewsResult } from "@/news/newsTypes";
import { todayInShanghai } from "@/news/shanghaiDate";

export type MorningNewsRequest = {
  uid: string;
  occupations: string[];
  topics: string[];
  languagePreference: string;
};

type PrefetchEntry = {
  languagePreference: string;
  editionDate: string;
  edition: "morning";
  uid: string;
  profileKey: string;
  result: GetNewsResult;
  cachedAt: number;
};

const FRESH_MS = 1_800_000;
const KEY_PREFIX = "news_morning_v3_";

const sorted = (list: readonly string[]) => [...list].sort().join(",");

export function morningProfileKey(occupations: readonly string[], topics: readonly string[]): string {
  return `${sorted(occupations)}|${sorted(topics)}`;
}

export function morningPrefetchKey(languagePreference: string, editionDate: string, uid: string, profileKey: string): string {
  return `${KEY_PREFIX}${languagePreference}_${editionDate}_${uid || "anon"}_${profileKey}_morning`;
}

function readEntry(key: string): Partial<PrefetchEntry> | null {
  try {
    const text = window.sessionStorage.getItem(key);
    const value: unknown = text === null ? null : JSON.parse(text);
    return value && typeof value === "object" ? (value as Partial<PrefetchEntry>) : null;
  } catch {
    return null;
  }
}

function writeEntry(key: string, entry: PrefetchEntry): void {
  try {
    window.sessionStorage.setItem(key, JSON.stringify(entry));
  } catch {
    /* storage full or refused: the next prefetch asks the cloud again */
  }
}

export async function prefetchMorningNews({ uid, occupations, topics, languagePreference }: MorningNewsRequest): Promise<void> {
  const started = Date.now();
  const editionDate = todayInShanghai();
  const profileKey = morningProfileKey(occupations, topics);
  const user = uid ?? "";
  const key = morningPrefetchKey(languagePreference, editionDate, user, profileKey);

  const entry = readEntry(key);
  const counts =
    entry !== null &&
    entry.languagePreference === languagePreference &&
    entry.editionDate === editionDate &&
    entry.edition === "morning" &&
    entry.uid === user &&
    entry.profileKey === profileKey &&
    Array.isArray(entry.result?.items) &&
    typeof entry.cachedAt === "number";
  if (counts && Date.now() - (entry.cachedAt as number) < FRESH_MS) {
    console.info("[news] prefetch skip fresh cache", { totalMs: Date.now() - started });
    return;
  }

  try {
    const result = await fetchNews({ editionDate, edition: "morning", limit: 80, uid: user, occupations, topics });
    writeEntry(key, { languagePreference, editionDate, edition: "morning", uid: user, profileKey, result, cachedAt: Date.now() });
    console.info("[news] prefetch done", {
      fetchMs: Date.now() - started,
      related: Array.isArray(result?.related) ? result.related.length : 0,
      world: Array.isArray(result?.world) ? result.world.length : 0,
      occupations,
      topics,
    });
  } catch (error) {
    console.warn("[news] prefetch failed", {
      totalMs: Date.now() - started,
      error: error instanceof Error ? error.message : String(error),
    });
  }
}
