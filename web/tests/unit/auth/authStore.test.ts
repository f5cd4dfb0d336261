import { authStore, currentUid, requireUid } from "@/auth/authStore";
import { uiStore } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

describe("auth store", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    resetStores();
    bridge = installFakeBridge();
  });
  afterEach(removeFakeBridge);

  describe("init", () => {
    it("stays loading until the native answer, then holds the stored user", async () => {
      let answer!: (user: unknown) => void;
      bridge.on("auth_get_current_user", () => new Promise((resolve) => (answer = resolve)));
      authStore.setState({ isLoading: false });
      const done = authStore.getState().init();
      expect(authStore.getState().isLoading).toBe(true);
      answer(testUser);
      await done;
      expect(authStore.getState()).toMatchObject({ user: testUser, isLoading: false });
    });

    it("treats a failing native side as signed out, without a toast", async () => {
      authStore.setState({ user: testUser });
      bridge.fail("auth_get_current_user", "打开 Keychain(session) 失败: locked");
      await authStore.getState().init();
      expect(authStore.getState()).toMatchObject({ user: null, isLoading: false, authToast: null });
    });
  });

  describe("sending and verifying a code", () => {
    it("sends the trimmed address and keeps the verification id", async () => {
      bridge.on("auth_send_email_code", { verificationId: " v-1 ", expiresIn: 600, isUser: null });
      const sent = await authStore.getState().sendCode("  ada@example.com ");
      expect(bridge.calls).toEqual([{ cmd: "auth_send_email_code", args: { email: "ada@example.com" } }]);
      expect(sent).toEqual({ verificationId: " v-1 ", expiresIn: 600, isUser: null });
      expect(authStore.getState().verificationId).toBe(" v-1 ");
    });

    it("passes a refused send through as the command's own text and changes nothing", async () => {
      authStore.setState({ verificationId: "old" });
      bridge.fail("auth_send_email_code", "邮箱格式无效");
      await expect(authStore.getState().sendCode("nobody")).rejects.toBe("邮箱格式无效");
      expect(authStore.getState().verificationId).toBe("old");
    });

    it.each([
      [true, "欢迎加入 Vantu"],
      [false, "欢迎回来"],
    ])("signs in (new user: %s) and greets with %s", async (isNewUser, toast) => {
      authStore.setState({ verificationId: " v-1 " });
      bridge.on("auth_verify_email_code", { ...testUser, isNewUser });
      const user = await authStore.getState().verifyCode(" ada@example.com ", " 123456 ", " v-1 ");
      expect(bridge.calls[0]).toEqual({
        cmd: "auth_verify_email_code",
        args: { verificationId: " v-1 ", code: "123456", email: "ada@example.com" },
      });
      expect(user.isNewUser).toBe(isNewUser);
      expect(authStore.getState()).toMatchObject({ user, verificationId: null, authToast: toast });
    });

    it("keeps the verification after a failed verify so another code can be tried", async () => {
      authStore.setState({ verificationId: "v-1" });
      bridge.fail("auth_verify_email_code", "Auth API 错误 [invalid_code]: wrong");
      await expect(authStore.getState().verifyCode("a@b.cn", "111111", "v-1")).rejects.toBe(
        "Auth API 错误 [invalid_code]: wrong",
      );
      expect(authStore.getState()).toMatchObject({ user: null, verificationId: "v-1", authToast: null });
    });
  });

  describe("logout", () => {
    it("closes the panels and forgets the user and any verification", async () => {
      resetStores(testUser);
      authStore.setState({ verificationId: "v-1" });
      uiStore.getState().openPanel("memo");
      await authStore.getState().logout();
      expect(authStore.getState()).toMatchObject({ user: null, verificationId: null });
      expect(uiStore.getState().activePanel).toBe("none");
    });

    it("keeps the user and the panels when the sign-out fails", async () => {
      resetStores(testUser);
      uiStore.getState().openPanel("memo");
      bridge.fail("auth_logout", "boom");
      await expect(authStore.getState().logout()).rejects.toBe("boom");
      expect(authStore.getState().user).toEqual(testUser);
      expect(uiStore.getState().activePanel).toBe("memo");
    });
  });

  it("answers the uid, or refuses with 请先登录 before anything is invoked", () => {
    expect(currentUid()).toBeNull();
    expect(() => requireUid()).toThrow(new Error("请先登录"));
    resetStores(testUser);
    expect(currentUid()).toBe("u-1");
    expect(requireUid()).toBe("u-1");
    expect(bridge.calls).toEqual([]);
  });
});
