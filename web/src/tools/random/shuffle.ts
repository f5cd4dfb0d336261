import { fail, type Outcome } from "../result";
import { fisherYates, parseList, secureInt, secureRandom32, seededRandom, type Random32 } from "./secure";

export type ShuffleRequest = { listRaw: string; seed: string };
export type Shuffled = { items: string[]; shuffled: string[]; text: string; count: number; seeded: boolean };

export const DEFAULT_SHUFFLE_LIST = "苹果\n香蕉\n橙子\n葡萄\n西瓜";

/** The seed text as a 32-bit state, undefined when blank, or null when it is not a number. */
export function parseSeed(text: string): number | undefined | null {
  const t = text.trim();
  if (!t) return undefined;
  const n = Number(t);
  if (!Number.isFinite(n)) return null;
  const m = Math.trunc(n) % 2 ** 32;
  return m < 0 ? m + 2 ** 32 : m;
}

export function shuffleList(request: ShuffleRequest, next: Random32 = secureRandom32): Outcome<Shuffled> {
  const items = parseList(request.listRaw);
  if (items.length < 2) return fail("至少需要 2 条才能排序");
  const seed = parseSeed(request.seed);
  if (seed === null) return fail("种子须为数字");
  let pick = (i: number) => secureInt(0, i, next);
  if (seed !== undefined) {
    const random = seededRandom(seed);
    pick = (i) => Math.floor(random() * (i + 1));
  }
  const shuffled = fisherYates(items, pick);
  return { ok: true, items, shuffled, text: shuffled.join("\n"), count: shuffled.length, seeded: seed !== undefined };
}
