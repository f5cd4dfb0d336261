// A list of records with ids, kept in local storage so that a change writes what it changed and
// not the whole list: the list as it last was in full under its key (the form earlier versions
// wrote, read as it is), and after it one numbered entry per change under "<key>.<n>", each
// naming the records the change removed, replaced and appended. Once the entries name about as
// many records as the full list or the list now holds (the fewer), the list is written in full
// again and the entries removed, so each change costs a constant share of writing on average,
// however long the list. A short list is simply written in full.
//
// Every change is one write, so storage holds either the list before it or the list after it.
// When the list is written in full, the change is an entry already; the full list is written
// before its entries are removed, oldest first, and what is left of them (every entry from some
// point to the last) replays onto it as nothing: a page closed half-way through reads the same
// list.
//
// A full list or an entry that no longer reads is kept aside before the next change overwrites
// or removes it (keepDamaged).
import { keepDamaged } from "@/memo/work/keepDamaged";
import { readStored, removeStored, storedKeys, writeStored } from "@/shell/storage";

type Keyed = { id: string };

/** What one change did to the list: removals first, then replacements, then records appended. */
type Entry = { remove?: string[]; set?: Keyed[]; add?: Keyed[] };

type LogState = {
  /** Numbers of the entries written since the list was last written in full, oldest first. */
  entries: number[];
  next: number;
  /** Records named by those entries. */
  weight: number;
  /** Records in the full list. */
  base: number;
  /** Records in the list. */
  size: number;
  /** The next change writes the whole list (damaged storage, a failed write, records without ids). */
  whole: boolean;
};

/** A list this short is written whole at every change: as cheap as an entry, and nothing to upkeep. */
const SHORT_LIST = 32;

const states = new Map<string, LogState>();

const entryKey = (key: string, n: number) => `${key}.${n}`;

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const hasId = (value: unknown): value is Keyed => isObject(value) && typeof value.id === "string";

/** The numbers of the entries stored for `key`, oldest first. */
function storedEntries(key: string): number[] {
  const prefix = `${key}.`;
  const numbers: number[] = [];
  for (const name of storedKeys()) {
    if (!name.startsWith(prefix)) continue;
    const rest = name.slice(prefix.length);
    if (/^\d{1,15}$/.test(rest)) numbers.push(Number(rest));
  }
  return numbers.sort((a, b) => a - b);
}

function parsed(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

function weightOf(entry: Entry): number {
  return (entry.remove?.length ?? 0) + (entry.set?.length ?? 0) + (entry.add?.length ?? 0);
}

/** Every id a string, none twice: only then can entries name the records. */
function addressable(list: readonly unknown[]): boolean {
  const seen = new Set<string>();
  for (const record of list) {
    if (!hasId(record) || seen.has(record.id)) return false;
    seen.add(record.id);
  }
  return true;
}

function replay(list: Map<unknown, unknown>, entry: Record<string, unknown>, accept: (value: unknown) => boolean) {
  const records = (member: unknown) => (Array.isArray(member) ? member.filter((r) => hasId(r) && accept(r)) : []) as Keyed[];
  if (Array.isArray(entry.remove)) for (const id of entry.remove) if (typeof id === "string") list.delete(id);
  for (const record of records(entry.set)) if (list.has(record.id)) list.set(record.id, record);
  for (const record of records(entry.add)) if (!list.has(record.id)) list.set(record.id, record);
}

/**
 * The stored list: a missing or damaged full list reads as empty (and is written in full at the
 * next change; a damaged one and a damaged entry are kept aside first), records that `accept`
 * refuses are dropped.
 */
export function readLog(key: string, accept: (value: unknown) => boolean): unknown[] {
  const text = readStored(key);
  const raw = text === null ? [] : parsed(text);
  let whole = !Array.isArray(raw);
  if (text !== null && whole) keepDamaged(key, key, text);
  // Records by id, in list order; one the entries cannot name keeps a key of its own.
  const list = new Map<unknown, unknown>();
  const full = Array.isArray(raw) ? raw.filter(accept) : [];
  for (const record of full) {
    if (hasId(record) && !list.has(record.id)) list.set(record.id, record);
    else {
      whole = true;
      list.set(Symbol(), record);
    }
  }
  const entries = storedEntries(key);
  let weight = 0;
  for (const n of entries) {
    const entryText = readStored(entryKey(key, n));
    const entry = parsed(entryText ?? "");
    if (!isObject(entry)) {
      if (entryText !== null) keepDamaged(key, entryKey(key, n), entryText);
      whole = true;
      continue;
    }
    replay(list, entry, accept);
    weight += weightOf(entry as Entry);
  }
  states.set(key, { entries, next: (entries.at(-1) ?? 0) + 1, weight, base: full.length, size: list.size, whole });
  return [...list.values()];
}

/**
 * The state of a key's storage as this page last left it. Unknown (never read on this page, or
 * storage cleared behind its back) reads storage first, and the next write then writes the whole
 * list: what the page holds may not be what storage holds.
 */
function learnedState(key: string, accept: (value: unknown) => boolean): LogState {
  const known = states.get(key);
  const last = known?.entries.at(-1);
  if (known && (last === undefined || readStored(entryKey(key, last)) !== null)) return known;
  readLog(key, accept);
  const state = states.get(key)!;
  state.whole = true;
  return state;
}

/** Writes the whole list and removes the entries it takes in, oldest first. */
function writeFull(key: string, state: LogState, list: readonly unknown[]): boolean {
  if (!writeStored(key, JSON.stringify(list))) return false;
  for (const n of state.entries) removeStored(entryKey(key, n));
  Object.assign(state, { entries: [], weight: 0, base: list.length, size: list.length, whole: !addressable(list) });
  return true;
}

function commit(
  key: string,
  entry: Entry,
  sizeAfter: number,
  wholeList: () => readonly unknown[],
  accept: (value: unknown) => boolean,
): void {
  const weight = weightOf(entry);
  if (weight === 0) return;
  const state = learnedState(key, accept);
  const short = sizeAfter <= SHORT_LIST;
  // With no entries there is nothing a half-done rewrite could replay: the list goes in whole.
  // So it does after a failed write or damaged storage, where entries may no longer add up.
  if (state.whole || (short && state.entries.length === 0)) {
    const list = wholeList();
    // Reading the list back may have read storage afresh.
    const now = states.get(key)!;
    if (!writeFull(key, now, list)) now.whole = true;
    return;
  }
  // The change is an entry before any rewrite: entries left behind by a rewrite cut short then
  // always end with it, and replay onto the new list as nothing.
  if (!writeStored(entryKey(key, state.next), JSON.stringify(entry))) {
    state.whole = true;
    return;
  }
  state.entries.push(state.next);
  state.next += 1;
  state.weight += weight;
  state.size = sizeAfter;
  // A failed rewrite leaves the list and its entries as they were, which still add up.
  if (short || state.weight >= Math.min(state.base, sizeAfter)) {
    const list = wholeList();
    writeFull(key, states.get(key)!, list);
  }
}

/**
 * What turns `before` into `after`, for lists whose records keep their order and whose new
 * records come last (anything else is still told right, only with more words). Unchanged
 * records are the same objects in both.
 */
function changesBetween(before: readonly Keyed[], after: readonly Keyed[]): Entry {
  const remove: string[] = [];
  const set: Keyed[] = [];
  let j = 0;
  for (const record of before) {
    if (j < after.length && after[j].id === record.id) {
      if (after[j] !== record) set.push(after[j]);
      j += 1;
    } else {
      remove.push(record.id);
    }
  }
  const entry: Entry = {};
  if (remove.length) entry.remove = remove;
  if (set.length) entry.set = set;
  if (j < after.length) entry.add = after.slice(j);
  return entry;
}

/**
 * Stores the list's change from `before` (what storage holds, as this page last read or wrote
 * it) to `after`; `accept` is the reader's, for when storage must be read first.
 */
export function saveLog(
  key: string,
  before: readonly Keyed[],
  after: readonly Keyed[],
  accept: (value: unknown) => boolean,
): void {
  commit(key, changesBetween(before, after), after.length, () => after, accept);
}

/** Appends records to the stored list; a record whose id is already there is left out. */
export function appendLog(key: string, records: readonly Keyed[], accept: (value: unknown) => boolean): void {
  if (records.length === 0) return;
  const size = (states.get(key)?.size ?? 0) + records.length;
  // The whole list is read back when it is needed: with the appended records once their entry
  // is in, with them added otherwise.
  const wholeList = () => {
    const list = readLog(key, accept);
    const ids = new Set(list.map((r) => (hasId(r) ? r.id : null)));
    return [...list, ...records.filter((r) => !ids.has(r.id))];
  };
  commit(key, { add: [...records] }, size, wholeList, accept);
}
