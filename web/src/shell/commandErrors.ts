// Turns a failed command, or a page-side check, into the sentence a panel shows.

export const networkErrorText = "网络开小差了，稍后再试";

const FALLBACK = "操作失败，请稍后再试";

// Beginnings of the transport failures of the cloud call, the table read and the auth client.
const TRANSPORT_PREFIXES = [
  "云函数 HTTP 错误",
  "云函数请求失败",
  "读取云函数响应失败",
  "云函数响应",
  "PostgREST",
  "Auth 请求失败",
  "error sending request",
].map((p) => p.toLowerCase());

const NETWORK_WORDS = ["fetch", "network", "timeout"];

// "[CODE] message": upper-case letters and "_" only; the message may span lines.
const CODED = /^\[([A-Z_]+)\]\s*([\s\S]*)$/;

type CodeRule = { fixed: string } | { orElse: string };

const CODE_RULES: Record<string, CodeRule> = {
  NEED_LOGIN: { fixed: "请先登录" },
  BAD_INPUT: { orElse: "填写内容不符合要求" },
  BAD_CATEGORY: { fixed: "请选择有效的三级分类" },
  ALREADY_EXISTS: { fixed: "站内已收录这个网站" },
  PENDING: { fixed: "你已提交过这个网站，正在审核中" },
  UNDER_REVIEW: { fixed: "这个网站已有其他用户提交，正在审核中" },
  BAD_URL: { orElse: "请输入有效的网址" },
  RATE_LIMIT: { orElse: "操作太频繁，请稍后再试" },
};

function failureText(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  if (failure === undefined || failure === null) return "";
  return String(failure);
}

function looksLikeTransport(text: string): boolean {
  const lower = text.toLowerCase();
  return TRANSPORT_PREFIXES.some((p) => lower.startsWith(p)) || NETWORK_WORDS.some((w) => lower.includes(w));
}

export function commandErrorMessage(failure: unknown): string {
  const text = failureText(failure).trim();
  if (!text) return FALLBACK;
  const coded = CODED.exec(text);
  if (!coded) return looksLikeTransport(text) ? networkErrorText : text;
  const [, code, message] = coded;
  const rule = CODE_RULES[code];
  if (rule && "fixed" in rule) return rule.fixed;
  return message || (rule ? rule.orElse : FALLBACK);
}
