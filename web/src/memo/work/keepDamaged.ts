// Stored text that no longer reads is still what the user had: before anything overwrites it, it
// is kept under a key of its own and the log says where, so that it can be recovered by hand.
import { readStored, storedKeys, writeStored } from "@/shell/storage";

/**
 * Keeps `text`, found damaged under `key`, under "<list>.damaged.<n>" with the next free number,
 * unless one of those keys holds it already: a damage found again at every read is kept once, and
 * a later damage never takes the place of an earlier one.
 */
export function keepDamaged(list: string, key: string, text: string): void {
  if (text.trim() === "") return;
  const prefix = `${list}.damaged.`;
  let last = 0;
  for (const name of storedKeys()) {
    const rest = name.startsWith(prefix) ? name.slice(prefix.length) : "";
    if (!/^\d{1,15}$/.test(rest)) continue;
    if (readStored(name) === text) return;
    last = Math.max(last, Number(rest));
  }
  const aside = `${prefix}${last + 1}`;
  // A storage too full to keep it: the text goes to the log whole, the one place left.
  if (writeStored(aside, text)) console.error(`[storedLog] ${key} 已损坏，原文另存在 ${aside}`);
  else console.error(`[storedLog] ${key} 已损坏，另存失败，原文: ${text}`);
}
