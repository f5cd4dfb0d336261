import { act, render, screen } from "@testing-library/react";
import { MotionGlobalConfig } from "framer-motion";
import { authStore } from "@/auth/authStore";
import { LoginPanel } from "@/auth/LoginPanel";
import { appKeyHandler } from "@/shell/keyboard/appKeyHandler";
import { focusActiveField } from "@/window/focusHelpers";
import { uiStore, useUiStore } from "@/shell/uiStore";
import { setupFakeTimerUser } from "./fakeTimerUser";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

// Mounted while the UI store says so, as the shell does.
function Shell() {
  const open = useUiStore((s) => s.isLoginPanelOpen);
  return open ? <LoginPanel /> : null;
}

const REFUSED = "Auth API 错误 [invalid_verification_code]: verification code mismatch";
const UNREACHABLE = "Auth 请求失败 (/auth/v1/verification/verify): error sending request";

// Many clicks through a real component tree; a busy machine must not fail them on time alone.
vi.setConfig({ testTimeout: 30_000 });

describe("sign-in panel", () => {
  beforeAll(() => void (MotionGlobalConfig.skipAnimations = true));
  afterAll(() => void (MotionGlobalConfig.skipAnimations = false));

  let bridge: FakeBridge;
  let user: ReturnType<typeof setupFakeTimerUser>;
  const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
  const box = (i: number) => screen.getByLabelText(`验证码第 ${i + 1} 位`) as HTMLInputElement;
  const boxValues = () => Array.from({ length: 6 }, (_, i) => box(i).value).join("");
  const alertText = () => screen.queryByRole("alert")?.textContent ?? null;
  const verifyCalls = () => bridge.calls.filter((c) => c.cmd === "auth_verify_email_code");

  function open(answers: Record<string, unknown> = {}) {
    bridge.on("auth_send_email_code", { verificationId: "v-1", expiresIn: 600, isUser: true });
    bridge.on("auth_verify_email_code", testUser);
    bridge.on("get_user_profile", { profile: { id: "u-1", selectedOccupations: [] }, exists: true });
    for (const [cmd, answer] of Object.entries(answers)) bridge.on(cmd, answer);
    act(() => uiStore.getState().openPanel("login"));
    render(<Shell />);
  }

  async function sendCodeTo(address = "ada@example.com") {
    await user.type(screen.getByLabelText("邮箱"), address);
    await user.click(screen.getByRole("button", { name: "发送验证码" }));
    await wait(60);
  }

  async function typeCode(code: string) {
    await user.click(box(0));
    await user.keyboard(code);
    await wait(0);
  }

  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.clear();
    resetStores();
    bridge = installFakeBridge();
    user = setupFakeTimerUser();
    window.__vantuKeyWindow = true;
  });
  afterEach(() => {
    user.restore();
    removeFakeBridge();
    vi.useRealTimers();
    delete window.__vantuKeyWindow;
  });

  it("clears the float guard when it opens and focuses the address", () => {
    open();
    expect(bridge.names()).toEqual(["window_clear_float_guard"]);
    expect(screen.getByLabelText("邮箱")).toHaveFocus();
    expect(screen.getByRole("dialog", { name: "邮箱登录" })).toBeInTheDocument();
  });

  it("hands its field to the window's focus routine, the address first and then the first box", async () => {
    open();
    screen.getByLabelText("邮箱").blur();
    act(() => void focusActiveField());
    expect(screen.getByLabelText("邮箱")).toHaveFocus();
    await sendCodeTo();
    box(0).blur();
    act(() => void focusActiveField());
    expect(box(0)).toHaveFocus();
  });

  describe("address step", () => {
    it.each(["ada lovelace@example.com", "ada@example", "ada@@example.com", "a@b@example.com"])(
      "refuses %j without sending anything",
      async (address) => {
        open();
        await user.type(screen.getByLabelText("邮箱"), `${address}{Enter}`);
        expect(alertText()).toBe("请输入有效的邮箱地址");
        expect(bridge.names()).not.toContain("auth_send_email_code");
      },
    );

    it("shows the send command's text as it arrives and stays on the address", async () => {
      open();
      bridge.fail("auth_send_email_code", "Auth API 错误 [rate_limited]: too many requests");
      await sendCodeTo();
      expect(alertText()).toBe("Auth API 错误 [rate_limited]: too many requests");
      expect(screen.getByLabelText("邮箱")).toBeInTheDocument();
    });

    it("sends the trimmed address, moves to the code and focuses the first box after 50 ms", async () => {
      open();
      await user.type(screen.getByLabelText("邮箱"), "  ada@example.com  ");
      await user.click(screen.getByRole("button", { name: "发送验证码" }));
      await wait(0);
      expect(bridge.calls.find((c) => c.cmd === "auth_send_email_code")?.args).toEqual({ email: "ada@example.com" });
      expect(screen.getByText("已发送至 ada@example.com")).toBeInTheDocument();
      expect(box(0)).not.toHaveFocus();
      await wait(50);
      expect(box(0)).toHaveFocus();
    });
  });

  it("counts the resend down each second and only then lets a new code be sent", async () => {
    open();
    await sendCodeTo();
    const resend = () => screen.getByRole("button", { name: /s 后可重发|重新发送/ });
    expect(resend()).toHaveTextContent("60s 后可重发");
    expect(resend()).toBeDisabled();
    await wait(1000);
    expect(resend()).toHaveTextContent("59s 后可重发");
    await wait(58_000);
    expect(resend()).toHaveTextContent("1s 后可重发");
    expect(resend()).toBeDisabled();
    await wait(1000);
    expect(resend()).toHaveTextContent("重新发送");
    expect(resend()).toBeEnabled();
    await user.click(resend());
    await wait(0);
    expect(bridge.names().filter((n) => n === "auth_send_email_code")).toHaveLength(2);
    expect(resend()).toHaveTextContent("60s 后可重发");
  });

  describe("code boxes", () => {
    it("drops a letter without moving on, moves on after a digit and verifies with the sixth", async () => {
      open();
      await sendCodeTo();
      await user.keyboard("x");
      expect(box(0).value).toBe("");
      expect(box(0)).toHaveFocus();
      await user.keyboard("12345");
      expect(box(5)).toHaveFocus();
      expect(verifyCalls()).toHaveLength(0);
      await user.keyboard("6");
      await wait(0);
      expect(verifyCalls()[0].args).toEqual({ verificationId: "v-1", code: "123456", email: "ada@example.com" });
    });

    it("moves back with Backspace in an empty box", async () => {
      open();
      await sendCodeTo();
      await user.keyboard("12");
      expect(box(2)).toHaveFocus();
      await user.keyboard("{Backspace}");
      expect(box(1)).toHaveFocus();
      expect(boxValues()).toBe("12");
    });

    it("fills all six from a pasted mail line and verifies at once", async () => {
      open();
      await sendCodeTo();
      await user.paste("code: 123-456");
      expect(boxValues()).toBe("123456");
      await wait(0);
      expect(verifyCalls()).toHaveLength(1);
      expect(verifyCalls()[0].args.code).toBe("123456");
    });

    it("fills four boxes from a four-digit paste, focuses the fifth and waits", async () => {
      open();
      await sendCodeTo();
      await user.click(box(3));
      await user.paste("4321");
      expect(boxValues()).toBe("4321");
      expect(box(4)).toHaveFocus();
      await wait(0);
      expect(verifyCalls()).toHaveLength(0);
      await user.click(screen.getByRole("button", { name: "登录" }));
      expect(alertText()).toBe("请输入 6 位数字验证码");
    });
  });

  describe("failed verifications", () => {
    it("counts refused codes down and sends the fifth back to the address without the verification", async () => {
      open({ auth_verify_email_code: () => Promise.reject(REFUSED) });
      await sendCodeTo();
      for (const left of [4, 3, 2, 1]) {
        await typeCode("111111");
        expect(alertText()).toBe(`验证码错误（还可尝试 ${left} 次）`);
        expect(boxValues()).toBe("");
      }
      await typeCode("111111");
      expect(alertText()).toBe("验证失败次数过多，请重新获取验证码");
      expect(screen.getByLabelText("邮箱")).toBeInTheDocument();
      expect(authStore.getState().verificationId).toBeNull();
    });

    it("does not spend a try when the service cannot be reached", async () => {
      let answer = UNREACHABLE;
      open({ auth_verify_email_code: () => Promise.reject(answer) });
      await sendCodeTo();
      for (let i = 0; i < 5; i++) {
        await user.click(screen.getByRole("button", { name: "登录" })); // the typed code stays
        if (i === 0) {
          await typeCode("222222");
        }
        await wait(0);
        expect(alertText()).toBe("网络开小差了，稍后再试");
      }
      expect(boxValues()).toBe("222222");
      answer = REFUSED;
      await user.click(screen.getByRole("button", { name: "登录" }));
      await wait(0);
      expect(alertText()).toBe("验证码错误（还可尝试 4 次）");
      expect(authStore.getState().verificationId).toBe("v-1");
    });

    it("sends a verification that has been dropped back to the address", async () => {
      open();
      await sendCodeTo();
      act(() => authStore.getState().clearVerification());
      await typeCode("123456");
      expect(alertText()).toBe("验证码已失效，请重新发送");
      expect(screen.getByLabelText("邮箱")).toBeInTheDocument();
      expect(verifyCalls()).toHaveLength(0);
    });
  });

  describe("after signing in", () => {
    it("waits 2 s for the profile, takes its known occupations and resumes the recorded panel", async () => {
      uiStore.getState().setResumePanelAfterAuth("category");
      open({
        get_user_profile: { profile: { id: "u-1", selectedOccupations: ["developer", "astronaut"] }, exists: true },
      });
      await sendCodeTo();
      await typeCode("123456");
      expect(authStore.getState()).toMatchObject({ user: testUser, authToast: "欢迎回来" });
      expect(bridge.calls.find((c) => c.cmd === "get_user_profile")?.args).toEqual({ uid: "u-1" });
      await wait(1999);
      expect(uiStore.getState().isLoginPanelOpen).toBe(true);
      expect(screen.queryByText("正在准备...")).toBeNull();
      await wait(1);
      expect(uiStore.getState()).toMatchObject({
        isLoginPanelOpen: false,
        activePanel: "category",
        resumePanelAfterAuth: null,
        selectedOccupations: ["developer"],
      });
    });

    it("shows 正在准备... for a late profile, and Escape leaves the wait for the recorded panel", async () => {
      const onKey = (e: KeyboardEvent) => appKeyHandler(e);
      window.addEventListener("keydown", onKey, true); // the shell's global keys
      try {
        let answer!: (v: unknown) => void;
        uiStore.getState().setResumePanelAfterAuth("chat");
        open({ get_user_profile: () => new Promise((resolve) => (answer = resolve)) });
        await sendCodeTo();
        await typeCode("123456");
        await wait(2000);
        expect(screen.getByText("正在准备...")).toBeInTheDocument();
        await user.keyboard("{Escape}");
        expect(uiStore.getState()).toMatchObject({ isLoginPanelOpen: false, activePanel: "chat" });

        // The profile still lands, without closing anything again.
        await act(async () => answer({ profile: { id: "u-1", selectedOccupations: ["designer"] }, exists: true }));
        expect(uiStore.getState()).toMatchObject({ activePanel: "chat", selectedOccupations: ["designer"] });
      } finally {
        window.removeEventListener("keydown", onKey, true);
      }
    });

    it("leaves a late wait on a press outside the card", async () => {
      open({ get_user_profile: () => new Promise(() => {}) });
      await sendCodeTo();
      await typeCode("123456");
      await wait(2000);
      await user.click(screen.getByText("正在准备..."));
      expect(uiStore.getState().isLoginPanelOpen).toBe(true);
      await user.pointer({ keys: "[MouseLeft]", target: document.body });
      expect(uiStore.getState().isLoginPanelOpen).toBe(false);
    });

    it("closes as if loaded when the profile cannot be read", async () => {
      const error = vi.spyOn(console, "error").mockImplementation(() => {});
      uiStore.getState().setResumePanelAfterAuth("memo");
      uiStore.getState().setSelectedOccupations(["finance"]);
      open({ get_user_profile: () => Promise.reject("该功能尚未接入") });
      await sendCodeTo();
      await typeCode("123456");
      await wait(2000);
      expect(error).toHaveBeenCalledWith("getUserProfile failed", "该功能尚未接入");
      expect(uiStore.getState()).toMatchObject({ activePanel: "memo", selectedOccupations: ["finance"] });
      error.mockRestore();
    });

    // The wait outlives the panel: its end still forgets the verification and the recorded
    // panel, but leaves alone whatever the user opened meanwhile.
    it.each([
      { moved: "closed by Escape", leave: () => uiStore.getState().closePanels(), shown: "none" },
      {
        moved: "closed, then another panel opened",
        leave: () => {
          uiStore.getState().closePanels();
          uiStore.getState().openPanel("memo");
        },
        shown: "memo",
      },
      { moved: "replaced by another panel", leave: () => uiStore.getState().openPanel("memo"), shown: "memo" },
    ])("ends the wait quietly when the panel was $moved", async ({ leave, shown }) => {
      uiStore.getState().setResumePanelAfterAuth("category");
      open();
      await sendCodeTo();
      await typeCode("123456");
      act(leave);
      await wait(2000);
      expect(uiStore.getState()).toMatchObject({ activePanel: shown, isLoginPanelOpen: false, resumePanelAfterAuth: null });
      expect(authStore.getState().verificationId).toBeNull();
    });
  });

  it("cancels to no panel, forgetting the recorded panel and the verification", async () => {
    uiStore.getState().setResumePanelAfterAuth("category");
    open();
    await sendCodeTo();
    await user.click(screen.getByRole("button", { name: "取消" }));
    expect(uiStore.getState()).toMatchObject({ isLoginPanelOpen: false, activePanel: "none", resumePanelAfterAuth: null });
    expect(authStore.getState().verificationId).toBeNull();
  });

  it("returns to the address from the code, keeping the verification", async () => {
    open({ auth_verify_email_code: () => Promise.reject(REFUSED) });
    await sendCodeTo();
    await typeCode("111111");
    await user.click(screen.getByRole("button", { name: "修改邮箱" }));
    expect(alertText()).toBeNull();
    expect(screen.getByLabelText("邮箱")).toHaveValue("ada@example.com");
    expect(authStore.getState().verificationId).toBe("v-1");
  });
});
