import { fail, type Outcome } from "../result";
import { jsonErrorPosition } from "./jsonRead";

export type DiffKind = "type" | "add" | "remove" | "change";
export type Difference = { path: string; kind: DiffKind; message: string };
export type JsonDiff = {
  differences: Difference[];
  /** "无差异" or "{n} 处差异". */
  summary: string;
  /** What "复制差异" copies. */
  copyText: string;
  left: string;
  right: string;
};

export const JSON_DIFF_INTRO = "按路径对比新增 / 删除 / 修改；数组按索引";
export const DEFAULT_JSON_DIFF = { left: '{"a":1}', right: '{"a":2,"b":3}' };

const ROOT = "$";

const kindOf = (v: unknown) => (v === null ? "null" : Array.isArray(v) ? "array" : typeof v);

/** How a value appears in a message; long objects and arrays are cut. */
export function displayValue(v: unknown): string {
  if (typeof v === "string") return JSON.stringify(v);
  if (v === null) return "null";
  if (typeof v === "object") {
    const json = JSON.stringify(v);
    return json.length > 80 ? json.slice(0, 77) + "..." : json;
  }
  return String(v);
}

function compare(a: unknown, b: unknown, path: string, out: Difference[]): void {
  if (a === b) return;
  const ka = kindOf(a);
  const kb = kindOf(b);
  if (ka !== kb) {
    out.push({ path, kind: "type", message: `${path}: 类型 ${ka} → ${kb}（${displayValue(a)} → ${displayValue(b)}）` });
    return;
  }
  const member = (child: string, inA: boolean, inB: boolean, va: unknown, vb: unknown) => {
    if (!inA) out.push({ path: child, kind: "add", message: `${child}: 新增 ${displayValue(vb)}` });
    else if (!inB) out.push({ path: child, kind: "remove", message: `${child}: 删除 ${displayValue(va)}` });
    else compare(va, vb, child, out);
  };
  if (Array.isArray(a) && Array.isArray(b)) {
    for (let i = 0; i < Math.max(a.length, b.length); i++)
      member(`${path}[${i}]`, i < a.length, i < b.length, a[i], b[i]);
    return;
  }
  if (ka === "object") {
    const oa = a as Record<string, unknown>;
    const ob = b as Record<string, unknown>;
    const keys = [...new Set([...Object.keys(oa), ...Object.keys(ob)])].sort();
    for (const key of keys) {
      const child = path === ROOT ? key : `${path}.${key}`;
      member(child, Object.hasOwn(oa, key), Object.hasOwn(ob, key), oa[key], ob[key]);
    }
    return;
  }
  out.push({ path, kind: "change", message: `${path}: ${displayValue(a)} → ${displayValue(b)}` });
}

function parseSide(text: string, side: "左侧" | "右侧"): Outcome<{ value: unknown }> {
  if (!text.trim()) return fail(`${side} JSON 为空`);
  try {
    return { ok: true, value: JSON.parse(text) };
  } catch (e) {
    const message = e instanceof Error ? e.message : String(e);
    const p = jsonErrorPosition(message);
    return fail(`${side} JSON 无效：${message}${p === null ? "" : `（位置 ${p}）`}`);
  }
}

/** Differences by path; arrays are compared index by index. */
export function jsonDiff(leftText: string, rightText: string): Outcome<JsonDiff> {
  const left = parseSide(leftText, "左侧");
  if (!left.ok) return left;
  const right = parseSide(rightText, "右侧");
  if (!right.ok) return right;
  const differences: Difference[] = [];
  compare(left.value, right.value, ROOT, differences);
  return {
    ok: true,
    differences,
    summary: differences.length === 0 ? "无差异" : `${differences.length} 处差异`,
    copyText: differences.map((d) => d.message).join("\n"),
    left: JSON.stringify(left.value, null, 2),
    right: JSON.stringify(right.value, null, 2),
  };
}
