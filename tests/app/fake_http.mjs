// The common ground of the fake services: an HTTP server on 127.0.0.1 that records each request
// as it arrived, and waits on what has been recorded.
import http from "node:http";
import { waitFor } from "./harness.mjs";

/** Reads a request's body as text. */
function readBody(req) {
  return new Promise((resolve, reject) => {
    let text = "";
    req.setEncoding("utf8");
    req.on("data", (chunk) => (text += chunk));
    req.on("end", () => resolve(text));
    req.on("error", reject);
  });
}

/** The body as JSON, or undefined when it is not JSON. */
export function jsonOf(text) {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

/** Whether `value` is a plain object whose members are exactly `keys` (in any order). */
export function hasExactKeys(value, keys) {
  if (!value || typeof value !== "object" || Array.isArray(value)) return false;
  const got = Object.keys(value).sort();
  const want = [...keys].sort();
  return got.length === want.length && got.every((k, i) => k === want[i]);
}

/**
 * Starts a server whose `handle(request)` answers {status, body} (body as JSON) for each recorded
 * request {method, path, url, headers, text, json}. Answers
 * { baseUrl, requests, problems, waitForRequest(predicate), stop() }: `problems` collects what a
 * handler found wrong with a request (answered 400 with the text) and any fault of a handler
 * (answered 500).
 */
export async function startFakeHttp(handle) {
  const requests = [];
  const problems = [];
  const server = http.createServer(async (req, res) => {
    const text = await readBody(req).catch(() => null);
    if (text === null) return;  // the client went away mid-request
    const request = {
      method: req.method,
      path: new URL(req.url, "http://fake").pathname,
      url: req.url,  // path and query exactly as sent
      headers: req.headers,
      text,
      json: jsonOf(text),
    };
    requests.push(request);
    let reply;
    try {
      reply = handle(request);
    } catch (error) {
      // A fault of the fake itself is a problem too, so that the test that met it fails.
      const refused = error instanceof RequestProblem;
      problems.push(`${request.method} ${request.path}: ${refused ? "" : "the fake failed: "}${error.message}`);
      reply = { status: refused ? 400 : 500, body: { error: "fake_rejected", error_description: error.message } };
    }
    const body = JSON.stringify(reply.body);
    res.writeHead(reply.status ?? 200, { "content-type": "application/json", "content-length": Buffer.byteLength(body) });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    baseUrl: `http://127.0.0.1:${server.address().port}`,
    requests,
    problems,
    /** Waits for a recorded request that `predicate` accepts; answers it. */
    async waitForRequest(predicate, { timeout = 30000, what = "a request" } = {}) {
      return waitFor(() => requests.find(predicate), {
        timeout,
        what: `${what}; requests so far: ${requests.map((r) => `${r.method} ${r.path}`).join(", ")}`,
      });
    },
    stop() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}

/** A request the fake refuses: recorded in `problems` and answered 400. */
export class RequestProblem extends Error {}

/** Throws a RequestProblem saying `what` unless `condition` holds. */
export function demand(condition, what) {
  if (!condition) throw new RequestProblem(what);
}
