// A fake authentication service for the whole-app tests: e-mail codes, sign-in (or sign-up),
// the signed-in user and token refresh, strict about the paths, headers and bodies the bar sends.
//
//   const auth = await startFakeAuth({ users: [{ email: "ada@example.com", sub: "user-ada" }] });
//   launchBar({ ..., env: auth.env });
//   await auth.waitForRequest((r) => r.path === "/auth/v1/verification");
//   assert.deepEqual(auth.problems, []);
//
// Every request must carry content-type application/json, the expected bearer (the publishable
// key, or an access token it issued for /user/me) and one lower-case UUID v4 x-device-id, the
// same on every request. A request that breaks a rule is answered 400 and listed in `problems`.
import { demand, hasExactKeys, startFakeHttp } from "./fake_http.mjs";

const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
const ACCESS_LIFETIME = 7200;

/**
 * Options: `users` [{email, sub}] known to the service (others are signed up); `code`, the code
 * every e-mail receives; `publishableKey` and `envId`, what the bar must present.
 */
export async function startFakeAuth({
  users = [],
  code = "123456",
  publishableKey = "test-publishable-key",
  envId = "test-env",
} = {}) {
  const accounts = new Map(users.map((u) => [u.email, { ...u }]));
  const verifications = new Map();  // id → {email}
  const verificationTokens = new Map();  // token → email, until used
  const accessTokens = new Map();  // token → account
  const refreshTokens = new Map();  // token → account, until used
  const deviceIds = new Set();
  const issued = [];
  let serial = 0;
  const next = (prefix) => `${prefix}-${++serial}`;

  const issueTokens = (account) => {
    const access = next("access");
    const refresh = next("refresh");
    accessTokens.set(access, account);
    refreshTokens.set(refresh, account);
    const reply = { token_type: "Bearer", access_token: access, refresh_token: refresh, expires_in: ACCESS_LIFETIME, sub: account.sub };
    issued.push(reply);
    return reply;
  };

  const checkHeaders = (request, bearer) => {
    demand(request.headers["content-type"] === "application/json", `content-type ${request.headers["content-type"]}`);
    demand(request.headers.authorization === `Bearer ${bearer}`, `authorization ${request.headers.authorization}`);
    const device = request.headers["x-device-id"];
    demand(UUID_V4.test(device ?? ""), `x-device-id ${device}`);
    deviceIds.add(device);
    demand(deviceIds.size === 1, `a second x-device-id ${device}`);
  };

  const checkBody = (request, keys) => {
    demand(hasExactKeys(request.json, keys), `body ${request.text} (members wanted: ${keys.join(", ")})`);
    return request.json;
  };

  const refuse = (status, error, description) => ({ status, body: { error, error_description: description } });

  const routes = {
    "POST /auth/v1/verification": (request) => {
      checkHeaders(request, publishableKey);
      const body = checkBody(request, ["email", "target"]);
      demand(body.target === "ANY", `target ${body.target}`);
      const id = next("verification");
      verifications.set(id, { email: body.email });
      return { body: { verification_id: id, expires_in: 600, is_user: accounts.has(body.email) } };
    },
    "POST /auth/v1/verification/verify": (request) => {
      checkHeaders(request, publishableKey);
      const body = checkBody(request, ["verification_code", "verification_id"]);
      const pending = verifications.get(body.verification_id);
      demand(pending, `unknown verification_id ${body.verification_id}`);
      if (body.verification_code !== code) return refuse(400, "invalid_argument", "verification code mismatch");
      verifications.delete(body.verification_id);
      const token = next("verified");
      verificationTokens.set(token, pending.email);
      return { body: { verification_token: token } };
    },
    "POST /auth/v1/signin": (request) => {
      checkHeaders(request, publishableKey);
      const body = checkBody(request, ["verification_token"]);
      const email = verificationTokens.get(body.verification_token);
      demand(email, `unknown verification_token`);
      const account = accounts.get(email);
      if (!account) return refuse(404, "not_found", "user not found");
      verificationTokens.delete(body.verification_token);
      return { body: issueTokens(account) };
    },
    "POST /auth/v1/signup": (request) => {
      checkHeaders(request, publishableKey);
      const body = checkBody(request, ["email", "verification_token"]);
      demand(verificationTokens.get(body.verification_token) === body.email, `verification_token not for ${body.email}`);
      demand(!accounts.has(body.email), `sign-up of the known user ${body.email}`);
      verificationTokens.delete(body.verification_token);
      const account = { email: body.email, sub: next("user") };
      accounts.set(body.email, account);
      return { body: issueTokens(account) };
    },
    "GET /auth/v1/user/me": (request) => {
      const bearer = (request.headers.authorization ?? "").replace(/^Bearer /, "");
      const account = accessTokens.get(bearer);
      if (!account) return refuse(401, "invalid_token", "access token unknown");
      checkHeaders(request, bearer);
      return { body: { sub: account.sub, email: account.email } };
    },
    "POST /auth/v1/token": (request) => {
      checkHeaders(request, publishableKey);
      const body = checkBody(request, ["client_id", "grant_type", "refresh_token"]);
      demand(body.client_id === envId, `client_id ${body.client_id}`);
      demand(body.grant_type === "refresh_token", `grant_type ${body.grant_type}`);
      const account = refreshTokens.get(body.refresh_token);
      if (!account) return refuse(400, "invalid_grant", "refresh token unknown or used");
      refreshTokens.delete(body.refresh_token);
      return { body: issueTokens(account) };
    },
  };

  const server = await startFakeHttp((request) => {
    const route = routes[`${request.method} ${request.path}`];
    demand(route, "no such route");
    return route(request);
  });
  return Object.assign(server, {
    /** The environment that points the bar at this service. */
    env: {
      CLOUDBASE_AUTH_BASE_URL: server.baseUrl,
      CLOUDBASE_PUBLISHABLE_KEY: publishableKey,
      CLOUDBASE_ENV_ID: envId,
    },
    /** The x-device-id values seen (one, when the bar keeps its id). */
    deviceIds,
    /** The token replies given, in order. */
    issued,
    /** The account of an e-mail address (after a sign-up too). */
    account: (email) => accounts.get(email),
  });
}
