/**
 * The records whose search fields, joined by line breaks and lower-cased, contain the trimmed,
 * lower-cased query; an empty query answers them all. Matches keep the given order.
 */
export function searchByFields<T>(query: string, records: readonly T[], fields: (record: T) => readonly string[]): T[] {
  const q = query.trim().toLowerCase();
  if (!q) return [...records];
  return records.filter((r) => fields(r).join("\n").toLowerCase().includes(q));
}

type Searchable = { name: string; description: string; slug: string; aliases: readonly string[] };

/** Search over local tool records: name, description, slug and every alias. */
export function searchTools<T extends Searchable>(query: string, records: readonly T[]): T[] {
  return searchByFields(query, records, (r) => [r.name, r.description, r.slug, ...r.aliases]);
}
