// The navigation panel in the real window: the site catalogue from a loopback product website
// (CORS for the page's origin), kept in the web view's local storage across a restart; the cloud
// categories through the fake REST gateway when the catalogue answers 404; and, signed in, a site
// opened in a stand-in browser registered for https while the fake cloud records the visit.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { navCloud, startNavRest } from "./cloud_nav.mjs";
import { startFakeAuth } from "./fake_auth.mjs";
import { startFakeCloud } from "./fake_cloud.mjs";
import { appFixture } from "./fixture.mjs";
import { tempDir, waitFor } from "./harness.mjs";
import { startProductSite } from "./product_site.mjs";
import { secretServiceMissing } from "./secret_service.mjs";
import { installStandInBrowser } from "./stand_in_browser.mjs";

const EMAIL = "ada@example.com";
const UID = "user-ada";
const CODE = "123456";

/** Opens the navigation panel from the bar and waits for the level-1 names. */
async function openNavPanel(bar, expected) {
  await bar.clickOn('button[aria-label="网站导航"]');
  let names = [];
  await waitFor(
    async () => {
      names = ((await bar.query('nav[aria-label="职能"] button')) ?? []).map((e) => e.text);
      return JSON.stringify(names) === JSON.stringify(expected);
    },
    { what: () => `level-1 names ${JSON.stringify(expected)}; listed ${JSON.stringify(names)}` },
  );
  return names;
}

describe("the navigation panel in the window", () => {
  const app = appFixture();
  let x;
  // What a test starts ends with it.
  const start = (options) => app.bar({ ...options, scope: "test" });
  const fake = (started) => app.fake(started, { scope: "test" });

  app.setUp(async () => {
    x = await app.display();
  });

  test("the catalogue's level-1 names show, and again after a restart with the website gone", async () => {
    const site = await fake(startProductSite());
    const home = tempDir("vantu-home-");
    let bar = start({ home, env: site.env });
    await bar.ready();
    await openNavPanel(bar, ["研发", "设计"]);
    assert.deepEqual(site.requests, [{ path: "/catalog.json", origin: "vantu://localhost" }]);
    await bar.stop();
    await site.stop();

    // The web view's local storage lives in HOME: the cached catalogue comes back without a network.
    bar = start({ home, env: site.env });
    await bar.ready();
    await openNavPanel(bar, ["研发", "设计"]);
    await bar.element('[aria-label="界面框架"] [data-site-url="https://react.example.com/"]');
    x.screenshot("nav-panel-catalogue.png");
  });

  test("a catalogue that answers 404 leaves the cloud's categories from the REST gateway", async () => {
    const site = await fake(startProductSite(404));
    const row = (id, name, level, parent_id, sort_order) => ({ id, name, icon: "", sort_order, type: "service", parent_id, level, slug: null });
    const nav = navCloud({ categories: [row("c-data", "云端数据", 1, null, 2), row("c-dev", "云端研发", 1, null, 1), row("c-fe", "云端前端", 2, "c-dev", 1)] });
    const rest = await fake(startNavRest(nav.restRoute));
    const bar = start({ env: { ...site.env, ...rest.env } });
    await bar.ready();
    await openNavPanel(bar, ["云端研发", "云端数据"]);
    await bar.element('nav[aria-label="方向"] button', (e) => e.text === "云端前端");
    assert.equal(site.requests.length, 1);
  });

  test("signed in, a site opens in the chosen browser and its visit reaches the cloud", { skip: secretServiceMissing() ?? false }, async () => {
    const site = await fake(startProductSite());
    const auth = await fake(startFakeAuth({ users: [{ email: EMAIL, sub: UID }], code: CODE }));
    const nav = navCloud({ userOf: (token) => auth.issued.find((i) => i.access_token === token)?.sub ?? null });
    const cloud = await fake(startFakeCloud({ functions: nav.functions }));
    const rest = await fake(startNavRest(nav.restRoute));
    const home = tempDir("vantu-home-");
    const keyring = await app.keyring({ home, scope: "test" });

    // A stand-in browser, the desktop's handler of https, records the address it was given.
    const opened = installStandInBrowser(home);

    const env = { ...site.env, ...auth.env, ...cloud.env, ...rest.env, ...keyring.env };
    // Signed in through the native commands; the next start finds the stored login.
    let bar = start({ home, env });
    await bar.ready();
    const sent = await bar.call("auth_send_email_code", { email: EMAIL });
    assert.equal(sent.ok, true, JSON.stringify(sent));
    const verified = await bar.call("auth_verify_email_code", { verificationId: sent.value.verificationId, code: CODE, email: EMAIL });
    assert.equal(verified.ok, true, JSON.stringify(verified));
    await bar.stop();

    bar = start({ home, env });
    await bar.ready();
    await bar.element('[data-component="ICO-002"]', (e) => e.label === "账户");
    await openNavPanel(bar, ["研发", "设计"]);
    await bar.clickOn('[data-site-url="https://react.example.com/"] button');

    const payload = await cloud.waitForCall("upsertWebsiteRecent");
    assert.deepEqual(payload, {
      uid: UID,
      website: { websiteId: "react", url: "https://react.example.com/", name: "React", icon: "", category: "dev__fe__ui", occupations: [] },
    });
    await waitFor(() => opened().includes("https://react.example.com/"), {
      what: () => `the stand-in browser given the address; it has ${JSON.stringify(opened())}`,
    });
    assert.deepEqual(opened(), ["https://react.example.com/"]);
    x.screenshot("nav-panel-signed-in.png");
    assert.deepEqual(cloud.problems, []);
    assert.deepEqual(rest.problems ?? [], []);
  });
});
