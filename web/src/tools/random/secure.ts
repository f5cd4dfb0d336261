/** A source of uniformly random unsigned 32-bit integers. */
export type Random32 = () => number;

export const secureRandom32: Random32 = () => crypto.getRandomValues(new Uint32Array(1))[0];

const TWO_32 = 2 ** 32;
const TWO_53 = 2 ** 53;

/** A number in [0, 1): one random 32-bit value over 2^32. */
export function secureUniform(next: Random32 = secureRandom32): number {
  return next() / TWO_32;
}

/**
 * An unbiased integer in lo..hi by rejection sampling: draws at or above the largest
 * multiple of the range size are thrown away. Ranges wider than 2^32 draw 53 bits.
 * A range of up to 2^53 values is served; an empty one gives lo.
 */
export function secureInt(lo: number, hi: number, next: Random32 = secureRandom32): number {
  const n = hi - lo + 1;
  if (n <= 0) return lo;
  if (n <= TWO_32) {
    const limit = TWO_32 - (TWO_32 % n);
    for (;;) {
      const v = next();
      if (v < limit) return lo + (v % n);
    }
  }
  const limit = TWO_53 - (TWO_53 % n);
  for (;;) {
    const v = (next() >>> 11) * TWO_32 + next();
    if (v < limit) return lo + (v % n);
  }
}

/** Fisher–Yates: for i from the last index down to 1, swap item i with item pick(i) in 0..i. */
export function fisherYates<T>(items: readonly T[], pick: (i: number) => number): T[] {
  const out = items.slice();
  for (let i = out.length - 1; i >= 1; i--) {
    const j = pick(i);
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

/**
 * The first `count` values of a uniformly random arrangement of lo..hi, found by running
 * only that many Fisher–Yates steps over a sparse map, so a wide range is never built.
 */
export function uniqueSecureInts(lo: number, hi: number, count: number, next: Random32 = secureRandom32): number[] {
  const size = hi - lo + 1;
  const moved = new Map<number, number>();
  const at = (k: number) => moved.get(k) ?? k;
  const out: number[] = [];
  for (let i = size - 1; i >= size - count; i--) {
    const j = secureInt(0, i, next);
    out.push(lo + at(j));
    moved.set(j, at(i));
  }
  return out;
}

/** Lines when the text has a line break, else runs of ",", "，", ";" or "；"; items trimmed, empty ones dropped. */
export function parseList(text: string): string[] {
  const t = text.trim();
  if (!t) return [];
  return t
    .split(/\r?\n|\r/.test(t) ? /\r\n|\r|\n/ : /[,，;；]+/)
    .map((s) => s.trim())
    .filter(Boolean);
}

/** mulberry32: the same seed always gives the same sequence in [0, 1). */
export function seededRandom(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    const t = state;
    let e = Math.imul(t ^ (t >>> 15), 1 | t);
    e = (e + Math.imul(e ^ (e >>> 7), 61 | e)) ^ e;
    return ((e ^ (e >>> 14)) >>> 0) / TWO_32;
  };
}
