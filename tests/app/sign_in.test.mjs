// Signing in and out through the real panel: the bar under Xvfb + openbox with a real Secret
// Service, talking to a fake authentication service and a fake cloud; the keyboard is xdotool.
// The steps build on each other: signed in, restarted signed in, signed out, restarted signed out.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { appFixture } from "./fixture.mjs";
import { tempDir, waitFor } from "./harness.mjs";
import { secretServiceMissing } from "./secret_service.mjs";
import { ACCOUNT_BUTTON, signOutThroughMenu, startAccountServices } from "./sign_in_panel.mjs";

const EMAIL = "ada@example.com";
const UID = "user-ada";
const CODE = "123456";
const SESSION_ITEM = { service: "vantudesk", account: "auth-session" };
const DEVICE_ITEM = { service: "vantudesk", account: "device-id" };
const BAR_SIZE = { width: 466, height: 76 };
const LOGIN_SIZE = { width: 466, height: 418 };

describe("signing in through the panel", { skip: secretServiceMissing() ?? false }, () => {
  const app = appFixture();
  let x;
  let auth;
  let cloud;
  let keyring;
  let home;
  let singletonDir;
  let bar;
  let barWindow;

  const sessionFile = () => path.join(home, "Library/Application Support/com.kelmar.vantudesk/auth-session.json");

  app.setUp(async () => {
    x = await app.display();
    // A desktop with a compositor, as users have: the screenshots show the bar's transparent
    // corners and shadows over the desktop.
    app.client("xcompmgr");
    ({ auth, cloud } = await startAccountServices(app, { email: EMAIL, uid: UID, code: CODE }));
    home = tempDir("vantu-home-");
    singletonDir = tempDir();
    keyring = await app.keyring({ home });
  });

  /** Starts the bar on the same HOME and keyring and waits until it is on screen. */
  async function start() {
    bar = app.bar({ singletonDir, home, env: { ...auth.env, ...cloud.env, ...keyring.env } });
    await bar.ready();
    barWindow = await bar.window();
  }

  const waitForSize = (size) => bar.waitForSize(size);

  const clickOn = (selector, accept) => bar.clickOn(selector, accept);

  const accountButton = (label) => bar.element(ACCOUNT_BUTTON, (e) => e.label === label);
  const storedSession = () => {
    const secret = keyring.lookup(SESSION_ITEM);
    return secret === null ? null : JSON.parse(secret);
  };

  test("the e-mail code signs the user in: welcome toast, bar size back, session in the keyring and the file", async () => {
    await start();
    await accountButton("登录");
    x.screenshot("sign-in-1-signed-out.png");

    await clickOn(ACCOUNT_BUTTON, (e) => e.label === "登录");
    await clickOn('[role="menuitem"]', (e) => e.text === "点击登录");
    await waitForSize(LOGIN_SIZE);
    // The address field has the keyboard focus of the focused window.
    await waitFor(() => x.activeWindow() === barWindow, { what: "the bar active" });
    await bar.element('input[aria-label="邮箱"]', (e) => e.focused);

    x.type(EMAIL);
    await bar.element('input[aria-label="邮箱"]', (e) => e.value === EMAIL);
    x.screenshot("sign-in-2-address.png");
    x.key("Return");

    const sent = await auth.waitForRequest((r) => r.path === "/auth/v1/verification", { what: "the code request" });
    assert.deepEqual(sent.json, { email: EMAIL, target: "ANY" });
    await bar.element('input[aria-label="验证码第 1 位"]', (e) => e.focused);
    x.screenshot("sign-in-3-code.png");

    // The sixth digit verifies at once.
    x.type(CODE);
    await bar.waitForLines("[test-hook] live 欢迎回来");
    x.screenshot("sign-in-4-welcome.png");
    await waitForSize(BAR_SIZE);
    await accountButton("账户");
    x.screenshot("sign-in-5-signed-in.png");

    assert.deepEqual(auth.problems, []);
    assert.deepEqual(
      auth.requests.map((r) => `${r.method} ${r.path}`),
      ["POST /auth/v1/verification", "POST /auth/v1/verification/verify", "POST /auth/v1/signin", "GET /auth/v1/user/me"],
    );
    assert.deepEqual(auth.requests[1].json, { verification_code: CODE, verification_id: "verification-1" });
    assert.equal(auth.deviceIds.size, 1);
    assert.equal(keyring.lookup(DEVICE_ITEM), [...auth.deviceIds][0]);

    // The session is in the keyring and in the owner-only backup file, alike.
    const session = storedSession();
    assert.ok(session, "no session in the keyring");
    assert.equal(session.uid, UID);
    assert.equal(session.email, EMAIL);
    assert.deepEqual([session.access_token, session.refresh_token], [auth.issued[0].access_token, auth.issued[0].refresh_token]);
    assert.equal(readFileSync(sessionFile(), "utf8"), keyring.lookup(SESSION_ITEM));
    assert.equal(statSync(sessionFile()).mode & 0o777, 0o600);

    await cloud.waitForCall("getUserProfile", (p) => p.uid === UID);
    assert.deepEqual(cloud.problems, []);
  });

  test("after a restart the user is still signed in and the profile is read", async () => {
    await bar.stop();
    const authRequests = auth.requests.length;
    const profileReads = cloud.calls("getUserProfile").length;

    await start();
    await bar.waitForLines(`[auth] 启动会话有效 (attempt=1): uid=${UID}, email=${EMAIL}`);
    await waitFor(() => cloud.calls("getUserProfile").length > profileReads, { what: "getUserProfile after the restart" });
    assert.deepEqual(cloud.calls("getUserProfile").slice(profileReads), [{ uid: UID }]);
    const button = await accountButton("账户");
    assert.equal(button.text, "A");
    // The session was fresh: the authentication service was not asked again.
    assert.equal(auth.requests.length, authRequests);
    assert.deepEqual([auth.problems, cloud.problems], [[], []]);
    x.screenshot("sign-in-6-restarted-signed-in.png");
  });

  test("signing out removes the session; after a restart the user is signed out", async () => {
    await signOutThroughMenu(bar, x);
    await waitFor(() => storedSession() === null && !existsSync(sessionFile()), {
      what: "the session gone from the keyring and the file",
    });
    // Only the session goes: the device keeps its id.
    assert.equal(keyring.lookup(DEVICE_ITEM), [...auth.deviceIds][0]);
    x.screenshot("sign-in-7-signed-out.png");

    await bar.stop();
    const profileReads = cloud.calls("getUserProfile").length;
    await start();
    await bar.waitForLines("[auth] 启动时无本地会话 (attempt=1)");
    assert.deepEqual(await bar.call("auth_get_current_user"), { ok: true, value: null });
    await clickOn(ACCOUNT_BUTTON, (e) => e.label === "登录");
    await bar.element('[role="menuitem"]', (e) => e.text === "点击登录");
    x.screenshot("sign-in-8-restarted-signed-out.png");
    assert.equal(cloud.calls("getUserProfile").length, profileReads);
    assert.deepEqual([auth.problems, cloud.problems], [[], []]);
  });
});
