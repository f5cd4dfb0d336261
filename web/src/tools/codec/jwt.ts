import { fail, type Outcome } from "../result";
import { base64ToBytes, utf8Text } from "./bytes";

export type JwtDecoded = {
  header: string;
  payload: string;
  /** "签发时间（iat）：…" then "过期时间（exp）：…", each only when the claim is a finite number. */
  timeLines: string[];
};

type JsonObject = Record<string, unknown>;

function decodePart(part: string): unknown {
  const b64 = part.replace(/-/g, "+").replace(/_/g, "/");
  const bytes = base64ToBytes(b64 + "=".repeat((4 - (b64.length % 4)) % 4));
  if (!bytes) throw new Error("not base64url");
  return JSON.parse(utf8Text(bytes));
}

function isObject(v: unknown): v is JsonObject {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

const localDateTime = (ms: number) => new Date(ms).toLocaleString();

/** Shows a token's header and payload; the signature is neither decoded nor checked. */
export function jwtDecode(
  text: string,
  formatTime: (ms: number) => string = localDateTime,
): Outcome<JwtDecoded> {
  const input = text.trim();
  if (!input) return fail("请先输入 JWT");
  const parts = input.split(".");
  if (parts.length !== 3 || parts.some((p) => !p)) return fail("不是合法的 JWT");
  let header: unknown;
  let payload: unknown;
  try {
    header = decodePart(parts[0]);
    payload = decodePart(parts[1]);
  } catch {
    return fail("JWT 解码失败");
  }
  if (!isObject(header) || !isObject(payload)) return fail("JWT 内容不是对象");
  const timeLines: string[] = [];
  const claim = (name: string, label: string) => {
    const v = payload[name];
    if (typeof v === "number" && Number.isFinite(v)) timeLines.push(`${label}${formatTime(v * 1000)}`);
  };
  claim("iat", "签发时间（iat）：");
  claim("exp", "过期时间（exp）：");
  return {
    ok: true,
    header: JSON.stringify(header, null, 2),
    payload: JSON.stringify(payload, null, 2),
    timeLines,
  };
}
