// Signing in as a user does: the account button, "点击登录", the e-mail typed and Enter, the code
// typed into its six digit fields; done once the welcome is spoken and the button says "账户".
// Signing out through the account menu's last row, the wheel turned to it. The services a
// sign-in talks to.
import { startFakeAuth } from "./fake_auth.mjs";
import { startFakeCloud } from "./fake_cloud.mjs";
import { xtool } from "./harness.mjs";

export const ACCOUNT_BUTTON = '[data-component="ICO-002"]';

/**
 * The fake authentication service, which knows the user `email` (`uid`) and sends `code`, and a
 * fake cloud holding the user's profile and `functions`; both held by the fixture `app`.
 */
export async function startAccountServices(app, { email, uid, code, functions }) {
  const auth = await app.fake(startFakeAuth({ users: [{ email, sub: uid }], code }));
  const cloud = await app.fake(startFakeCloud({ profiles: { [uid]: { email, selectedOccupations: ["developer"] } }, functions }));
  return { auth, cloud };
}

/** Signs in through the panel of `bar` on display `x` with `email` and the code it receives. */
export async function signInThroughPanel(bar, x, { email, code }) {
  await bar.clickOn(ACCOUNT_BUTTON, (e) => e.label === "登录");
  await bar.clickOn('[role="menuitem"]', (e) => e.text === "点击登录");
  await bar.element('input[aria-label="邮箱"]', (e) => e.focused);
  x.type(email);
  await bar.element('input[aria-label="邮箱"]', (e) => e.value === email);
  x.key("Return");
  await bar.element('input[aria-label="验证码第 1 位"]', (e) => e.focused);
  x.type(code);
  await bar.waitForLines("[test-hook] live 欢迎回来");
  await bar.element(ACCOUNT_BUTTON, (e) => e.label === "账户");
}

/**
 * Turns the wheel over the account menu of `bar` on display `x`: its last rows lie below the
 * window's bottom.
 */
async function scrollAccountMenuToEnd(bar, x) {
  const menu = await bar.element('[role="menu"]');
  const g = x.geometry(await bar.window());
  const [mx, my] = [g.x + menu.x + Math.floor(menu.width / 2), g.y + menu.y + Math.floor(menu.height / 2)];
  xtool(x.display, "xdotool", ["mousemove", "--sync", String(mx), String(my), "click", "--repeat", "10", "5"]);
}

/**
 * Signs out through the account menu as a user does, the wheel turned to its last row, which is
 * clicked where the wheel left it; done once the account button says "登录".
 */
export async function signOutThroughMenu(bar, x) {
  await bar.clickOn(ACCOUNT_BUTTON, (e) => e.label === "账户");
  await scrollAccountMenuToEnd(bar, x);
  await bar.clickOn('[role="menuitem"]', (e) => e.text === "退出登录", { scroll: false });
  await bar.element(ACCOUNT_BUTTON, (e) => e.label === "登录");
}
