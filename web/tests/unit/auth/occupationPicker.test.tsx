import { act, render, screen } from "@testing-library/react";
import { MotionGlobalConfig } from "framer-motion";
import { authStore } from "@/auth/authStore";
import { OccupationPicker } from "@/auth/OccupationPicker";
import { uiStore } from "@/shell/uiStore";
import { setupFakeTimerUser } from "./fakeTimerUser";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

// Many clicks through a real component tree; a busy machine must not fail them on time alone.
vi.setConfig({ testTimeout: 30_000 });

describe("occupation picker", () => {
  beforeAll(() => void (MotionGlobalConfig.skipAnimations = true));
  afterAll(() => void (MotionGlobalConfig.skipAnimations = false));

  let bridge: FakeBridge;
  let user: ReturnType<typeof setupFakeTimerUser>;
  const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
  // By text rather than by role: the role query walks the whole accessibility tree each time.
  const button = (name: string) => screen.getByText(name, { selector: "button" });
  const choose = async (...names: string[]) => {
    for (const name of names) await user.click(button(name));
  };
  const stepMark = () => document.querySelector("[data-picker-step]")?.textContent;
  const isOpen = () => uiStore.getState().isOccupationPickerOpen;

  function openPicker() {
    act(() => uiStore.getState().openOccupationPicker("edit"));
    render(<OccupationPicker />);
  }

  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.clear();
    resetStores(testUser);
    bridge = installFakeBridge();
    user = setupFakeTimerUser();
  });
  afterEach(() => {
    user.restore();
    removeFakeBridge();
    vi.useRealTimers();
  });

  it("starts from the stored choices at step 1", () => {
    uiStore.getState().setSelectedOccupations(["media"]);
    openPicker();
    expect(screen.getByRole("dialog", { name: "改偏好设置" })).toBeInTheDocument();
    expect(stepMark()).toBe("1/4");
    expect(button("传媒 / 内容")).toHaveAttribute("aria-pressed", "true");
  });

  it("allows three occupations, disabling the other six until one is dropped", async () => {
    openPicker();
    await choose("设计师", "开发者", "产品经理");
    const disabled = () => screen.getAllByRole("button", { pressed: false }).filter((b) => b.hasAttribute("disabled"));
    expect(disabled().map((b) => b.textContent)).toEqual(["传媒 / 内容", "金融", "咨询", "教育", "跨境 / 出海", "其他"]);
    await choose("开发者");
    expect(disabled()).toEqual([]);
  });

  it("allows five details in all, and details of a dropped occupation keep counting", async () => {
    openPicker();
    await choose("设计师", "开发者", "下一步");
    expect(screen.getByRole("heading", { name: "设计师" })).toBeInTheDocument();
    await choose("UI 设计", "视觉设计", "交互设计", "3D 建模", "游戏设计");
    expect(button("平面设计")).toBeDisabled();
    expect(button("前端")).toBeDisabled();
    expect(button("UI 设计")).toBeEnabled();

    await choose("上一步", "设计师", "下一步");
    // Only developer's details are shown; the five hidden ones still fill the limit.
    expect(screen.queryByRole("heading", { name: "设计师" })).toBeNull();
    expect(button("前端")).toBeDisabled();
    expect(button("后端")).toBeDisabled();
  });

  it("skips the details for 'other' alone, dropping any chosen, and steps back to 1 from 3", async () => {
    openPicker();
    await choose("设计师", "下一步", "UI 设计", "上一步", "设计师", "其他");
    expect(button("下一步")).toBeDisabled();
    await user.type(screen.getByPlaceholderText("请填写你的职业，例如：独立摄影师"), "   ");
    expect(button("下一步")).toBeDisabled();
    await user.type(screen.getByPlaceholderText("请填写你的职业，例如：独立摄影师"), "独立摄影师");
    await choose("下一步");
    expect(stepMark()).toBe("3/4");
    expect(screen.getByRole("heading", { name: "关注主题" })).toBeInTheDocument();
    await choose("上一步");
    expect(stepMark()).toBe("1/4");

    await choose("下一步", "下一步", "完成");
    expect(uiStore.getState()).toMatchObject({
      selectedOccupations: ["other"],
      occupationDetails: [],
      customOccupation: "独立摄影师",
    });
  });

  it("stays open on Escape in the custom field and closes without saving on Escape elsewhere", async () => {
    openPicker();
    await choose("其他");
    await user.type(screen.getByPlaceholderText("请填写你的职业，例如：独立摄影师"), "画师{Escape}");
    expect(isOpen()).toBe(true);
    await user.click(button("金融"));
    await user.keyboard("{Escape}");
    expect(isOpen()).toBe(false);
    expect(uiStore.getState().selectedOccupations).toEqual([]);
    expect(bridge.calls).toEqual([]);
  });

  it.each([
    ["the close button", () => user.click(screen.getByLabelText("关闭"))],
    ["a click beside the card", () => user.click(document.querySelector('[data-component="PNL-OCCUPATION"]')!)],
  ])("closes without saving on %s", async (_how, act) => {
    openPicker();
    await choose("金融");
    await act();
    expect(isOpen()).toBe(false);
    expect(uiStore.getState().selectedOccupations).toEqual([]);
  });

  describe("saving", () => {
    async function chooseAndFinish() {
      await choose("开发者", "下一步", "前端", "下一步", "AI", "下一步");
      await user.click(screen.getByRole("button", { name: /^英文优先/ }));
      await choose("完成");
      await wait(0);
    }
    const updates = () => bridge.calls.filter((c) => c.cmd === "update_user_profile");
    const invalidations = () => bridge.calls.filter((c) => c.cmd === "recommend_resources");

    it("stores the choices at once, retries a failed update once and then says they count from tomorrow", async () => {
      const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
      let tries = 0;
      bridge.on("update_user_profile", () => {
        tries += 1;
        if (tries === 1) throw "云函数请求失败 (updateUserProfile): reset";
        return { profile: {} };
      });
      openPicker();
      await chooseAndFinish();

      expect(isOpen()).toBe(false);
      expect(uiStore.getState()).toMatchObject({
        selectedOccupations: ["developer"],
        occupationDetails: ["frontend"],
        topics: ["ai"],
        languagePreference: "en",
        customOccupation: "",
        contentRevision: 1,
      });
      expect(JSON.parse(localStorage.getItem("vantu.topics")!)).toEqual(["ai"]);
      const profile = {
        uid: "u-1",
        email: "ada@example.com",
        selectedOccupations: ["developer"],
        occupationDetails: ["frontend"],
        topics: ["ai"],
        languagePreference: "en",
        customOccupation: "",
      };
      expect(updates().map((c) => c.args)).toEqual([profile, profile]);
      expect(warn).toHaveBeenCalledWith("updateUserProfile failed, retry once", "云函数请求失败 (updateUserProfile): reset");
      expect(invalidations().map((c) => c.args)).toEqual([{ uid: "u-1", action: "invalidate" }]);
      expect(authStore.getState().authToast).toBe("新偏好明天生效");
      warn.mockRestore();
    });

    it("keeps the local choices and asks to save again when the retry fails too", async () => {
      const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
      const error = vi.spyOn(console, "error").mockImplementation(() => {});
      bridge.fail("update_user_profile", "[RATE_LIMIT] 慢一点");
      openPicker();
      await chooseAndFinish();
      expect(updates()).toHaveLength(2);
      expect(error).toHaveBeenCalledWith("updateUserProfile failed after retry", "[RATE_LIMIT] 慢一点");
      expect(invalidations()).toEqual([]);
      expect(authStore.getState().authToast).toBe("职业偏好没同步上，到设置里再保存一次");
      expect(uiStore.getState().selectedOccupations).toEqual(["developer"]);
      warn.mockRestore();
      error.mockRestore();
    });

    it("keeps a guest's choices on this machine only, without a toast", async () => {
      resetStores(null);
      openPicker();
      await chooseAndFinish();
      expect(uiStore.getState()).toMatchObject({ selectedOccupations: ["developer"], contentRevision: 1 });
      expect(bridge.calls).toEqual([]);
      expect(authStore.getState().authToast).toBeNull();
    });
  });
});
