// When a text is a web address, its normal form, and how a search text becomes a prefill.

const SCHEME = /^[a-z][a-z0-9+.-]*:\/\//i;
const LOCAL_HOST = /^(localhost|127\.|0\.0\.0\.0|\[::1\]|::1)/i;
const IPV4 = /^\d{1,3}(?:\.\d{1,3}){3}$/i;
const NAME_MAX = 40;

const firstCodePoints = (text: string, count: number) => Array.from(text).slice(0, count).join("");

export function looksLikeUrl(text: string): boolean {
  const t = text.trim();
  if (!t || /\s/.test(t) || t.includes("@")) return false;
  if (SCHEME.test(t)) return true;
  const host = t.split("/")[0];
  return host.includes(".") && !host.startsWith(".") && !host.endsWith(".");
}

function parseLoosely(text: string): URL | null {
  try {
    return new URL(SCHEME.test(text) ? text : `https://${text}`);
  } catch {
    return null;
  }
}

/**
 * An absolute http(s) address, or null. Addresses on this machine or the local network are
 * refused, and so are addresses with user information: an e-mail address or a password would
 * otherwise be saved, or published for review, as a site.
 */
export function normalizeSiteUrl(text: string): string | null {
  const t = text.trim();
  if (!t || /\s/.test(t)) return null;
  const url = parseLoosely(t);
  if (!url || (url.protocol !== "http:" && url.protocol !== "https:")) return null;
  if (url.username || url.password) return null;
  const host = url.hostname.toLowerCase().replace(/\.$/, "");
  if (!host || LOCAL_HOST.test(host) || IPV4.test(host) || host.endsWith(".local")) return null;
  if (host !== url.hostname) url.hostname = host;
  return url.href;
}

export function siteHostName(text: string): string {
  const t = text.trim();
  if (!t) return "";
  const host = parseLoosely(t)?.hostname.replace(/^www\./i, "");
  return host || t;
}

export function prefillFromText(text: string): { name: string; url: string } {
  const t = text.trim();
  if (!t) return { name: "", url: "" };
  if (looksLikeUrl(t)) return { name: firstCodePoints(siteHostName(t), NAME_MAX), url: normalizeSiteUrl(t) ?? t };
  return { name: firstCodePoints(t, NAME_MAX), url: "" };
}
