import { fail, type Outcome } from "../result";
import { fisherYates, parseList, secureInt, secureRandom32, type Random32 } from "./secure";

export type DrawRequest = { listRaw: string; count: string; unique: boolean };
export type Draw = { candidates: string[]; picked: string[]; text: string };

export const DEFAULT_DRAW_REQUEST: DrawRequest = {
  listRaw: "张三\n李四\n王五\n赵六\n钱七",
  count: "3",
  unique: true,
};

export const MAX_DRAW = 1000;

/** Duplicate names are separate candidates. */
export function drawFromList(request: DrawRequest, next: Random32 = secureRandom32): Outcome<Draw> {
  const candidates = parseList(request.listRaw);
  if (candidates.length === 0) return fail("请输入候选名单");
  const count = Math.trunc(Number(request.count));
  if (!(count > 0)) return fail("请输入要抽取的个数（至少 1）");
  if (count > MAX_DRAW) return fail(`一次最多抽取 ${MAX_DRAW} 个`);
  if (request.unique && count > candidates.length) return fail(`不允许重复时最多抽取 ${candidates.length} 个`);
  const picked = request.unique
    ? fisherYates(candidates, (i) => secureInt(0, i, next)).slice(0, count)
    : Array.from({ length: count }, () => candidates[secureInt(0, candidates.length - 1, next)]);
  return { ok: true, candidates, picked, text: picked.join("\n") };
}
