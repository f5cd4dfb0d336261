import assert from "node:assert/strict";

const REFUSED = "Auth API 错误 [invalid_verification_code]: verification code mismatch";
const SIGNED_IN = { uid: "u-1", email: "ada@example.com", isNewUser: false };
const PROFILE = {
  profile: {
    id: "u-1",
    email: "ada@example.com",
    selectedOccupations: ["developer"],
    occupationDetails: [],
    topics: [],
    languagePreference: "zh",
    customOccupation: "",
    subscription: "free",
    subscriptionExpiry: null,
  },
  exists: true,
};

const alertText = (page) => page.getByRole("alert").textContent();
const setAnswer = (page, cmd, value) =>
  page.evaluate(([c, v]) => void (window.__vantuAnswers[c] = v), [cmd, value]);
const viewport = (page) => page.evaluate(() => [window.innerWidth, window.innerHeight]);

async function settle(page) {
  await page.mouse.move(5, 300); // away from the bar's tooltips
  await page.waitForTimeout(500); // entry animations
}

export default [
  ...["light", "dark"].map((colorScheme) => ({
    name: `signs in through every step of the panel (${colorScheme})`,
    async run(t) {
      const page = await t.openPage({
        colorScheme,
        answers: {
          auth_get_current_user: null,
          auth_send_email_code: { verificationId: "v-1", expiresIn: 600, isUser: true },
          auth_verify_email_code: { $fail: REFUSED },
          get_bookmarks: { $fail: "该功能尚未接入" },
        },
      });
      await page.getByRole("button", { name: "登录" }).click();
      await page.getByRole("menuitem", { name: "点击登录" }).click();
      const dialog = page.getByRole("dialog", { name: "邮箱登录" });
      await dialog.waitFor();
      await page.waitForFunction(() => window.innerHeight === 418);
      assert.deepEqual(await viewport(page), [466, 418]);
      assert.ok((await t.calls(page)).some((c) => c.cmd === "window_clear_float_guard"));
      const address = page.getByLabel("邮箱", { exact: true });
      assert.ok(await address.evaluate((el) => el === document.activeElement), "the address takes the focus");
      await settle(page);
      await t.screenshot(page, `login-email-${colorScheme}`);

      await address.fill("ada@example");
      await address.press("Enter");
      assert.equal(await alertText(page), "请输入有效的邮箱地址");
      await t.screenshot(page, `login-email-error-${colorScheme}`);

      await address.fill(" ada@example.com ");
      await page.getByRole("button", { name: "发送验证码" }).click();
      await page.getByText("已发送至 ada@example.com").waitFor();
      assert.match(await page.getByRole("button", { name: /s 后可重发$/ }).textContent(), /^\d+s 后可重发$/);
      const first = page.getByLabel("验证码第 1 位");
      await page.waitForFunction(() => document.activeElement?.getAttribute("aria-label") === "验证码第 1 位");
      await settle(page);
      await t.screenshot(page, `login-code-${colorScheme}`);

      await page.keyboard.type("111111");
      await page.getByText("验证码错误（还可尝试 4 次）").waitFor();
      await page.waitForFunction(() => document.activeElement?.getAttribute("aria-label") === "验证码第 1 位");
      await t.screenshot(page, `login-code-error-${colorScheme}`);

      // A profile that takes its time shows the preparing step after 2 s.
      await setAnswer(page, "auth_verify_email_code", SIGNED_IN);
      await page.evaluate(() => {
        window.__vantuAnswers.get_user_profile = new Promise((resolve) => (window.__releaseProfile = resolve));
      });
      await first.focus();
      await page.keyboard.type("123456");
      // The greeting comes with the sign-in, while the panel still waits for the profile.
      await page.locator(".vantu-toast", { hasText: "欢迎回来" }).waitFor();
      await t.screenshot(page, `login-welcome-${colorScheme}`);
      await page.getByText("正在准备...").waitFor();
      await t.screenshot(page, `login-preparing-${colorScheme}`);

      await page.evaluate((profile) => window.__releaseProfile(profile), PROFILE);
      await dialog.waitFor({ state: "detached" });
      await page.getByRole("button", { name: "账户" }).waitFor();

      const calls = await t.calls(page);
      const verifies = calls.filter((c) => c.cmd === "auth_verify_email_code").map((c) => c.args);
      assert.deepEqual(verifies, [
        { verificationId: "v-1", code: "111111", email: "ada@example.com" },
        { verificationId: "v-1", code: "123456", email: "ada@example.com" },
      ]);
      assert.deepEqual(calls.find((c) => c.cmd === "auth_send_email_code").args, { email: "ada@example.com" });
    },
  })),
  ...["light", "dark"].map((colorScheme) => ({
    name: `walks the occupation picker's four steps and saves them (${colorScheme})`,
    async run(t) {
      const page = await t.openPage({
        colorScheme,
        answers: {
          auth_get_current_user: SIGNED_IN,
          get_user_profile: PROFILE,
          get_bookmarks: { items: [] },
          update_user_profile: PROFILE,
        },
      });
      await page.getByRole("button", { name: "账户" }).click();
      await page.getByRole("menuitem", { name: "偏好设置" }).click();
      const picker = page.getByRole("dialog", { name: "改偏好设置" });
      await picker.waitFor();
      const choose = async (...names) => {
        for (const name of names) await picker.getByRole("button", { name, exact: true }).click();
      };
      const shot = async (step) => {
        await settle(page);
        await t.screenshot(page, `picker-step${step}-${colorScheme}`);
      };

      // The profile's developer is already chosen; two more reach the limit of three.
      await choose("设计师", "产品经理");
      assert.equal(await picker.getByRole("button", { name: "金融", exact: true }).isDisabled(), true);
      await shot(1);

      await choose("下一步");
      await picker.getByRole("heading", { name: "细分方向" }).waitFor();
      await choose("前端", "AI 工程", "UI 设计");
      await shot(2);

      await choose("下一步");
      await picker.getByRole("heading", { name: "关注主题" }).waitFor();
      await choose("AI", "科技", "职业发展");
      await shot(3);

      await choose("下一步");
      await picker.getByRole("heading", { name: "语言偏好" }).waitFor();
      await picker.getByRole("button", { name: /^英文优先/ }).click();
      await shot(4);

      await choose("完成");
      await picker.waitFor({ state: "detached" });
      await page.locator(".vantu-toast", { hasText: "新偏好明天生效" }).waitFor();
      await page.waitForTimeout(300);
      await t.screenshot(page, `picker-saved-${colorScheme}`);

      const calls = await t.calls(page);
      assert.deepEqual(calls.filter((c) => c.cmd === "update_user_profile").map((c) => c.args), [
        {
          uid: "u-1",
          email: "ada@example.com",
          selectedOccupations: ["developer", "designer", "product"],
          occupationDetails: ["frontend", "ai_engineering", "ui_design"],
          topics: ["ai", "tech", "career"],
          languagePreference: "en",
          customOccupation: "",
        },
      ]);
      assert.deepEqual(calls.filter((c) => c.cmd === "recommend_resources").map((c) => c.args), [
        { uid: "u-1", action: "invalidate" },
      ]);
      const stored = await page.evaluate(() => localStorage.getItem("vantu.languagePreference"));
      assert.equal(stored, '"en"');
    },
  })),
];
