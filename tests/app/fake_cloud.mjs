// A fake of the cloud functions for the whole-app tests: POST {base}/{name} with a JSON payload,
// answered with the {"ok":true, …} envelope. It keeps user profiles; later tests add functions.
//
//   const cloud = await startFakeCloud({ functions: { getMemos: (payload) => ({ items: [] }) } });
//   launchBar({ ..., env: { ...cloud.env } });
//   await cloud.waitForCall("getUserProfile", (p) => p.uid === "user-ada");
//
// A handler answers the members that follow "ok": true, or throws through `demand` when the
// payload breaks a rule (answered 400 and listed in `problems`), or answers a whole `CloudReply`
// (a status and a body of its own, for failures). A function without a handler is answered 404
// {"ok":false,"code":"NOT_FOUND"}.
import { demand, hasExactKeys, startFakeHttp } from "./fake_http.mjs";

/** What a handler answers instead of its members when the reply is not the "ok": true envelope. */
export class CloudReply {
  constructor(status, body) {
    this.status = status;
    this.body = body;
  }
}

const PROFILE_MEMBERS = [
  "uid",
  "email",
  "selectedOccupations",
  "occupationDetails",
  "topics",
  "languagePreference",
  "customOccupation",
];

function emptyProfile(uid) {
  return {
    id: uid,
    email: null,
    selectedOccupations: [],
    occupationDetails: [],
    topics: [],
    languagePreference: "zh",
    customOccupation: "",
    subscription: "free",
    subscriptionExpiry: null,
  };
}

function uidPayload(payload) {
  demand(hasExactKeys(payload, ["uid"]) && typeof payload.uid === "string" && payload.uid, `payload ${JSON.stringify(payload)}`);
  return payload.uid;
}

/**
 * Options: `profiles` {uid: profile members} the cloud already holds; `functions` {name:
 * handler(payload, request)} added to (or replacing) the built-in ones.
 */
export async function startFakeCloud({ profiles = {}, functions = {} } = {}) {
  const stored = new Map(Object.entries(profiles).map(([uid, p]) => [uid, { ...emptyProfile(uid), ...p }]));

  const handlers = {
    getUserProfile(payload) {
      const uid = uidPayload(payload);
      return { profile: stored.get(uid) ?? emptyProfile(uid), exists: stored.has(uid) };
    },
    updateUserProfile(payload) {
      demand(payload && typeof payload.uid === "string" && payload.uid, `payload ${JSON.stringify(payload)}`);
      const unknown = Object.keys(payload).filter((k) => !PROFILE_MEMBERS.includes(k));
      demand(unknown.length === 0, `unknown members ${unknown.join(", ")}`);
      const { uid, ...fields } = payload;
      const profile = { ...(stored.get(uid) ?? emptyProfile(uid)) };
      // A null member (the e-mail when the page has none) leaves the stored value alone.
      for (const [key, value] of Object.entries(fields)) if (value !== null) profile[key] = value;
      stored.set(uid, profile);
      return { profile };
    },
    getBookmarks(payload) {
      uidPayload(payload);
      return { items: [] };
    },
    recommendResources(payload) {
      demand(payload && typeof payload === "object" && !Array.isArray(payload), `payload ${JSON.stringify(payload)}`);
      const reply = { items: [], mode: "fake", cacheHit: false };
      if (payload.action === "invalidate") reply.invalidated = true;
      return reply;
    },
    ...functions,
  };

  const server = await startFakeHttp((request) => {
    const name = request.path.replace(/^\//, "");
    demand(request.method === "POST", `method ${request.method}`);
    demand(request.headers["content-type"] === "application/json", `content-type ${request.headers["content-type"]}`);
    demand(request.json !== undefined, `a body that is not JSON: ${request.text}`);
    const handler = Object.hasOwn(handlers, name) ? handlers[name] : null;
    if (!handler) return { status: 404, body: { ok: false, code: "NOT_FOUND", error: `no function ${name}` } };
    const answer = handler(request.json, request);
    if (answer instanceof CloudReply) return { status: answer.status, body: answer.body };
    return { body: { ok: true, ...answer } };
  });

  const callsOf = (name) => server.requests.filter((r) => r.path === `/${name}`);
  return Object.assign(server, {
    /** The environment that points the bar at these functions. */
    env: { CLOUDBASE_FUNCTION_BASE_URL: server.baseUrl },
    /** The payloads `name` received so far, in order. */
    calls: (name) => callsOf(name).map((r) => r.json),
    /** Waits for a call of `name` whose payload `predicate` accepts (any, without one). */
    async waitForCall(name, predicate = () => true, { timeout = 30000 } = {}) {
      const request = await server.waitForRequest((r) => r.path === `/${name}` && predicate(r.json), {
        timeout,
        what: `a call of ${name}`,
      });
      return request.json;
    },
    /** The profile the cloud holds for `uid` (undefined when none). */
    profile: (uid) => stored.get(uid),
  });
}
