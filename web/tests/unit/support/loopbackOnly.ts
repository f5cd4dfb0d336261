// Page tests never leave this machine. The catalogue address that the shell hands the page points
// at a port where nothing listens, and a fetch of any address off this machine fails the test
// that made it, rather than passing only because the network happens to be out of reach.

/** A product site where nothing listens (a port fetch refuses outright): a fetch there fails at once. */
export const REFUSING_SITE = "http://127.0.0.1:9/";

/** Whether a fetch of `url` (read against `base`) stays on this machine. */
export function staysLocal(url: string, base: string): boolean {
  let parsed: URL;
  try {
    parsed = new URL(url, base);
  } catch {
    return true; // fetch refuses it by itself
  }
  if (parsed.protocol === "data:" || parsed.protocol === "blob:") return true;
  const host = parsed.hostname;
  return host === "localhost" || host === "[::1]" || /^127\.\d+\.\d+\.\d+$/.test(host);
}

function urlOf(input: RequestInfo | URL): string {
  if (typeof input === "string") return input;
  return input instanceof URL ? input.href : input.url;
}

/**
 * Wraps `fetch` so that a request off this machine is refused and noted; answers a function that
 * hands over (and forgets) the addresses noted so far.
 */
export function guardFetch(): () => string[] {
  const escaped: string[] = [];
  const local = globalThis.fetch;
  globalThis.fetch = (input: RequestInfo | URL, init?: RequestInit) => {
    const url = urlOf(input);
    if (staysLocal(url, globalThis.location?.href ?? "http://localhost/")) return local(input, init);
    escaped.push(url);
    return Promise.reject(new TypeError(`refused ${url}: tests stay on this machine`));
  };
  return () => escaped.splice(0);
}

/**
 * Makes sure the page finds a shell setting for its product site, as the real shell always gives
 * it (tests run without a window have no page to hand it to).
 */
export function pointSiteAtNothing() {
  if (typeof window !== "undefined") window.__vantuRuntime ??= { productSiteUrl: REFUSING_SITE };
}
