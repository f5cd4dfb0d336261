// How records read from the cloud meet the local ones: local deletions and unsent changes win.
import { isTmpId } from "@/memo/work/tmpId";
import type { TombstoneMap } from "@/memo/work/types";

type Stamped = { id: string; updatedAt?: unknown };

/** A time in milliseconds; what does not parse counts as 0. */
function timeOf(value: unknown): number {
  const ms = typeof value === "string" ? Date.parse(value) : Number.NaN;
  return Number.isNaN(ms) ? 0 : ms;
}

export function mergeServerItems<T extends Stamped>(
  local: readonly T[],
  server: readonly T[],
  pending: ReadonlySet<string>,
  tombstones: TombstoneMap,
): T[] {
  const byId = new Map<string, T>();
  for (const record of local) byId.set(record.id, record);
  for (const record of server) {
    if (Object.hasOwn(tombstones, record.id) || pending.has(record.id)) continue;
    const mine = byId.get(record.id);
    if (!mine || timeOf(record.updatedAt) >= timeOf(mine.updatedAt)) byId.set(record.id, record);
  }
  // A Map keeps the place of a key's first insertion, so replacements stay where they were.
  return [...byId.values()];
}

export function mergeFirstPage<T extends Stamped>(
  local: readonly T[],
  page: readonly T[],
  previousFirstPageIds: readonly string[],
  pending: ReadonlySet<string>,
  tombstones: TombstoneMap,
): T[] {
  const previous = new Set(previousFirstPageIds);
  const current = new Set(page.map((r) => r.id));
  const kept = local.filter((record) => {
    if (isTmpId(record.id) || pending.has(record.id)) return true;
    if (Object.hasOwn(tombstones, record.id)) return false;
    return !(previous.has(record.id) && !current.has(record.id));
  });
  return mergeServerItems(kept, page, pending, tombstones);
}

/** The ids that have a queued change. */
export function pendingIds(outbox: readonly { recordId: string }[]): Set<string> {
  return new Set(outbox.map((op) => op.recordId));
}
