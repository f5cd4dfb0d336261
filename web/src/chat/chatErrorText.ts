// The wording a failed chat turn shows in the conversation.

export const NEED_LOGIN_TEXT = "先登录才能继续聊";
const NETWORK_TEXT = "网络开小差了，稍后再试";

const HAN = /[\u4e00-\u9fff]/;
const STATUS = /\b\d{3}\b/;
const TECHNICAL = /error|exception|request/i;
const CODE_PREFIX = /^\[[A-Z_]+\]\s*/;

/** The failure as text: an error's message or a plain string, trimmed; anything else is "". */
export function failureText(failure: unknown): string {
  if (failure instanceof Error) return failure.message.trim();
  if (typeof failure === "string") return failure.trim();
  return "";
}

export function chatErrorText(failure: unknown): string {
  const text = failureText(failure);
  if (text.includes("请先登录")) return NEED_LOGIN_TEXT;
  if (HAN.test(text) && !STATUS.test(text) && !TECHNICAL.test(text)) {
    // A coded failure shows its message alone; other texts lose one pair of outer brackets.
    if (CODE_PREFIX.test(text)) return text.replace(CODE_PREFIX, "");
    return text.replace(/^\[|\]$/g, "");
  }
  return NETWORK_TEXT;
}
