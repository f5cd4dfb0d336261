// The favourite tools: a JSON array of item ids (a local tool's slug or a site-catalogue entry's
// id) kept in local storage.
import { readStoredJson, writeStoredJson } from "@/shell/storage";

export const FAVOURITES_KEY = "vantu.favorite.tools";

function readFavourites(): string[] {
  const value = readStoredJson<unknown>(FAVOURITES_KEY, []);
  if (!Array.isArray(value)) return [];
  return value.filter((id): id is string => typeof id === "string" && id !== "");
}

function writeFavourites(ids: readonly string[]): void {
  writeStoredJson(FAVOURITES_KEY, ids);
}

/** Removes the id when present, else adds it at the end; stores and answers the new list. */
function toggleFavourite(id: string): string[] {
  const current = readFavourites();
  const next = current.includes(id) ? current.filter((x) => x !== id) : [...current, id];
  writeFavourites(next);
  return next;
}

export const toolFavourites = { read: readFavourites, write: writeFavourites, toggle: toggleFavourite };
