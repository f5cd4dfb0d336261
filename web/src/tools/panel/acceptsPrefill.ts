// Which clipboard texts become a tool's initial input when it opens.
import { parseJsonText } from "@/tools/data/jsonRead";

const JWT = /^[A-Za-z0-9_=-]+\.[A-Za-z0-9_=-]+\.[A-Za-z0-9_=-]+$/;
const BASE64 = /^[A-Za-z0-9+/]+={0,2}$/;
const HEX_COLOUR = /^#?(?:[0-9a-f]{3}|[0-9a-f]{6})$/i;
const DECIMAL = /^-?\d+(?:\.\d+)?$/;
const MAX_TEXT = 200_000;

function parsesAsDate(text: string): boolean {
  return !Number.isNaN(new Date(text).getTime());
}

const tests: Readonly<Record<string, (text: string) => boolean>> = {
  json: (t) => parseJsonText(t).ok,
  jwt: (t) => JWT.test(t),
  url: (t) => /^https?:\/\//i.test(t) || /%[0-9a-f]{2}/i.test(t),
  base64: (t) => t.length % 4 === 0 && BASE64.test(t),
  timestamp: (t) => /^(?:\d{10}|\d{13})$/.test(t) || (/^\d{4}-\d{2}-\d{2}/.test(t) && parsesAsDate(t)),
  color: (t) => HEX_COLOUR.test(t),
  "amount-cn": (t) => DECIMAL.test(t.replaceAll(",", "")),
  "date-timezone": parsesAsDate,
  "word-count": (t) => t.length < MAX_TEXT,
  "dedupe-sort": (t) => t.length < MAX_TEXT,
  "text-diff": (t) => t.length < MAX_TEXT,
  "markdown-preview": (t) => t.length < MAX_TEXT,
  "csv-json": (t) => t.length < MAX_TEXT,
};

/** Whether a clipboard text becomes the tool's initial input; judged on the trimmed text. */
export function acceptsPrefill(slug: string, clipboardText: string): boolean {
  const text = clipboardText.trim();
  if (!text) return false;
  const test = Object.hasOwn(tests, slug) ? tests[slug] : undefined;
  return test ? test(text) : false;
}
