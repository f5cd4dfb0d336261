import { fail, type Outcome } from "../result";
import { URL_LONE_SURROGATE } from "../codec/url";

export type QueryRow = { key: string; value: string; decoded: string };
export type BuilderRow = { key: string; value: string };

export const URL_PARAMS_SAMPLE = "https://example.com/search?a=1&b=%E4%B8%AD";
export const DEFAULT_BUILDER_ROWS: BuilderRow[] = [
  { key: "q", value: "中文 词" },
  { key: "page", value: "2" },
];

/** "+" as a space, then percent-decoding; a malformed escape keeps the text with only "+" replaced. */
export function decodeQueryPart(text: string): string {
  const spaced = text.replace(/\+/g, " ");
  try {
    return decodeURIComponent(spaced);
  } catch {
    return spaced;
  }
}

/** The query of a full address, or of a bare "a=1&b=2" text; null when there is none. */
function queryOf(text: string): string | null {
  const q = text.indexOf("?");
  if (q >= 0) {
    const rest = text.slice(q + 1);
    const hash = rest.indexOf("#");
    return hash >= 0 ? rest.slice(0, hash) : rest;
  }
  if (text.includes("=") || text.includes("&")) return text.split("#")[0];
  return null;
}

export function parseQuery(text: string): Outcome<{ rows: QueryRow[]; copyText: string }> {
  const t = text.trim();
  if (!t) return fail("请粘贴 URL 或查询串");
  const pieces = (queryOf(t) ?? "").split("&").filter(Boolean);
  if (pieces.length === 0) return fail("无查询参数");
  const rows = pieces.map((piece) => {
    const eq = piece.indexOf("=");
    const key = eq >= 0 ? piece.slice(0, eq) : piece;
    const value = eq >= 0 ? piece.slice(eq + 1) : "";
    return { key: decodeQueryPart(key), value, decoded: decodeQueryPart(value) };
  });
  return { ok: true, rows, copyText: rows.map((r) => `${r.key}=${r.decoded}`).join("\n") };
}

/** Form encoding: percent-encoded components with spaces as "+". */
function formEncode(text: string): string {
  return encodeURIComponent(text).replace(/%20/g, "+");
}

export function buildQuery(rows: BuilderRow[], encode: boolean): Outcome<{ query: string }> {
  const kept = rows.filter((r) => r.key !== "");
  if (kept.length === 0) return fail("请至少填写一个键");
  try {
    const write = encode ? formEncode : (s: string) => s;
    return { ok: true, query: kept.map((r) => `${write(r.key)}=${write(r.value)}`).join("&") };
  } catch {
    return fail(URL_LONE_SURROGATE);
  }
}
