import { act, fireEvent, render, screen } from "@testing-library/react";
import { useEffect } from "react";
import { MotionGlobalConfig } from "framer-motion";
import { authStore } from "@/auth/authStore";
import { navStore } from "@/navigation";
import { AppShell } from "@/shell/AppShell";
import { PANELS } from "@/shell/panelTable";
import { uiStore } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

const mocks = vi.hoisted(() => ({
  loadProfileAndBookmarks: vi.fn(),
  prefetchMorningNews: vi.fn(() => Promise.resolve()),
}));

vi.mock("@/auth", async (importOriginal) => ({
  ...(await importOriginal<typeof import("@/auth")>()),
  loadProfileAndBookmarks: mocks.loadProfileAndBookmarks,
}));
vi.mock("@/news", async (importOriginal) => ({
  ...(await importOriginal<typeof import("@/news")>()),
  prefetchMorningNews: mocks.prefetchMorningNews,
}));
// A chat panel that takes its draft once, as the real one does.
vi.mock("@/chat/ChatPanel", () => ({
  ChatPanel({ initialDraft, onInitialDraftConsumed }: { initialDraft: string; onInitialDraftConsumed: () => void }) {
    useEffect(() => {
      if (initialDraft.trim()) {
        onInitialDraftConsumed();
        window.dispatchEvent(new CustomEvent("test-chat-sent", { detail: initialDraft }));
      }
      // eslint-disable-next-line react-hooks/exhaustive-deps
    }, []);
    return <section aria-label="与我对话" />;
  },
}));

describe("application shell", () => {
  // Animations run on the real clock; here they finish at once so fake time alone drives the page.
  beforeAll(() => void (MotionGlobalConfig.skipAnimations = true));
  afterAll(() => void (MotionGlobalConfig.skipAnimations = false));
  let bridge: FakeBridge;
  const toast = () => screen.getByRole("status").textContent;
  const show = (text: string) => act(() => authStore.getState().showAuthToast(text));
  const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

  async function mount(answers: Record<string, unknown> = {}) {
    bridge = installFakeBridge();
    for (const [cmd, answer] of Object.entries(answers)) bridge.on(cmd, answer);
    const view = render(<AppShell />);
    await wait(0);
    return view;
  }

  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.clear();
    resetStores();
    authStore.setState({ isLoading: true });
    navStore.setState({ bookmarks: ["stale"] as never });
    mocks.loadProfileAndBookmarks.mockReset();
    mocks.prefetchMorningNews.mockClear();
    window.history.replaceState(null, "", "/");
  });
  afterEach(() => {
    removeFakeBridge();
    vi.useRealTimers();
  });

  describe("toast slot", () => {
    it("clears a toast 2800 ms after it was set, drawn in its tone", async () => {
      await mount();
      show("已保存");
      expect(screen.getByText("已保存")).toHaveClass("vantu-toast", "vantu-toast-success");
      await wait(2799);
      expect(toast()).toBe("已保存");
      await wait(1);
      expect(toast()).toBe("");
      expect(authStore.getState().authToast).toBeNull();
    });

    it("gives a replacing toast its own 2800 ms", async () => {
      await mount();
      show("第一条");
      await wait(2000);
      show("保存失败");
      expect(screen.getByText("保存失败")).toHaveClass("vantu-toast-error");
      await wait(2000);
      expect(toast()).toBe("保存失败");
      await wait(800);
      expect(toast()).toBe("");
    });

    it("holds a toast under the update banner and shows it for 2800 ms once the banner is closed", async () => {
      await mount();
      act(() => {
        window.dispatchEvent(new CustomEvent("vantu-update-ready", { detail: { version: "1.4.0" } }));
      });
      show("已复制");
      expect(toast()).toContain("新版本就绪");
      await wait(10_000);
      expect(screen.queryByText("已复制")).toBeNull();
      expect(authStore.getState().authToast).toBe("已复制");

      fireEvent.click(screen.getByRole("button", { name: "关闭更新提示" }));
      expect(toast()).toBe("已复制");
      await wait(2799);
      expect(toast()).toBe("已复制");
      await wait(1);
      expect(toast()).toBe("");
    });

    it("says so when the restart fails", async () => {
      await mount();
      bridge.fail("process|restart", "no program to start again");
      act(() => {
        window.dispatchEvent(new CustomEvent("vantu-update-ready", { detail: { version: "1.4.0" } }));
      });
      fireEvent.click(screen.getByRole("button", { name: "立即重启" }));
      await wait(0);
      expect(authStore.getState().authToast).toBe("没重启成，请手动退出后再打开");
    });
  });

  describe("start-up", () => {
    it("pings, then asks for the user, stops speech once and empties the guest's bookmarks", async () => {
      await mount({ auth_get_current_user: null });
      const names = bridge.names();
      expect(names.indexOf("settings_ping")).toBeLessThan(names.indexOf("auth_get_current_user"));
      expect(names.filter((n) => n === "stop_speaking")).toHaveLength(1);
      expect(navStore.getState().bookmarks).toEqual([]);
      expect(mocks.loadProfileAndBookmarks).not.toHaveBeenCalled();
    });

    it("leaves the window's first show to the page's first script", async () => {
      await mount();
      await wait(100);
      expect(bridge.names()).not.toContain("window_ready_show");
    });

    it.each([
      ["newspaper", { activePanel: "news", expandedWidth: 466, expandedHeight: 548 }],
      ["account", { activePanel: "none", isAccountMenuOpen: true }],
      ["other", { activePanel: "none", isAccountMenuOpen: false }],
    ])("opens what ?vantuPreview=%s asks for", async (preview, expected) => {
      window.history.replaceState(null, "", `/?vantuPreview=${preview}`);
      uiStore.setState({ expandedWidth: 900, expandedHeight: 700 });
      await mount();
      expect(uiStore.getState()).toMatchObject(expected);
    });
  });

  describe("signed-in user", () => {
    const profile = {
      occupations: [] as string[],
      occupationDetails: ["frontend"],
      topics: [] as string[],
      languagePreference: null,
      customOccupation: "",
      bookmarks: [{ id: "b1" }],
    };

    it("keeps the stored occupations when the profile has none and passes them to the news prefetch", async () => {
      localStorage.setItem("vantu.selectedOccupations", '["nurse"]');
      localStorage.setItem("vantu.topics", '["health"]');
      localStorage.setItem("vantu.languagePreference", '"en"');
      mocks.loadProfileAndBookmarks.mockResolvedValue(profile);
      await mount({ auth_get_current_user: testUser });
      expect(mocks.loadProfileAndBookmarks).toHaveBeenCalledWith("u-1");
      expect(uiStore.getState()).toMatchObject({
        selectedOccupations: ["nurse"],
        occupationDetails: ["frontend"],
        topics: [],
        languagePreference: "en",
      });
      expect(navStore.getState().bookmarks).toEqual([{ id: "b1" }]);
      expect(mocks.prefetchMorningNews).toHaveBeenCalledWith({
        uid: "u-1",
        occupations: ["nurse"],
        topics: ["health"],
        languagePreference: "en",
      });
    });

    it("drops a profile that arrives after the user changed", async () => {
      let answer!: (value: typeof profile) => void;
      mocks.loadProfileAndBookmarks.mockReturnValueOnce(new Promise((resolve) => (answer = resolve)));
      mocks.loadProfileAndBookmarks.mockRejectedValue("云函数请求失败");
      await mount({ auth_get_current_user: testUser });
      act(() => authStore.setState({ user: { ...testUser, uid: "u-2" } }));
      await act(async () => answer({ ...profile, occupations: ["pilot"] }));
      expect(uiStore.getState().selectedOccupations).toEqual([]);
      expect(navStore.getState().bookmarks).toEqual(["stale"]);
      expect(mocks.prefetchMorningNews).not.toHaveBeenCalled();
    });

    it("applies each user's font size and the guest's after sign-out", async () => {
      localStorage.setItem("vantu.ui.fontSize.u-1", "lg");
      localStorage.setItem("vantu.ui.fontSize.guest", "sm");
      mocks.loadProfileAndBookmarks.mockRejectedValue("offline");
      await mount({ auth_get_current_user: testUser });
      expect(document.documentElement.getAttribute("data-vantu-font")).toBe("lg");
      act(() => authStore.setState({ user: null }));
      expect(document.documentElement.getAttribute("data-vantu-font")).toBe("sm");
    });
  });

  describe("panels", () => {
    it("stops speech whenever the panel is not news and logs each view", async () => {
      authStore.setState({ user: testUser, isLoading: false });
      mocks.loadProfileAndBookmarks.mockRejectedValue("offline");
      await mount({ auth_get_current_user: testUser });
      bridge.calls.length = 0;
      act(() => uiStore.getState().openPanel("news"));
      act(() => uiStore.getState().openPanel("memo"));
      await wait(0);
      expect(bridge.calls.filter((c) => c.cmd === "stop_speaking")).toHaveLength(1);
      expect(bridge.calls.filter((c) => c.cmd === "log_user_action").map((c) => c.args.target)).toEqual(["news", "memo"]);
    });

    it("frames a panel at once, while its screens still load", async () => {
      await mount();
      act(() => uiStore.getState().openPanel("news"));
      expect(screen.getByRole("region", { name: "Vantu 日报" })).toBeInTheDocument();
    });

    it("sends the bar's chat text once, also when chat is already open, and clears the draft", async () => {
      const sent: string[] = [];
      const onSent = (e: Event) => sent.push((e as CustomEvent<string>).detail);
      window.addEventListener("test-chat-sent", onSent);
      // The chat's code is in, as once the idle page has loaded it.
      await PANELS.chat.code.load();
      await mount();
      const input = screen.getByRole("textbox", { name: "与我对话，输入后回车发送" });
      for (const text of ["第一句", "第二句"]) {
        fireEvent.change(input, { target: { value: text } });
        fireEvent.keyDown(input, { key: "Enter" });
        await wait(0);
        await wait(100);
      }
      window.removeEventListener("test-chat-sent", onSent);
      expect(sent).toEqual(["第一句", "第二句"]);
      expect(uiStore.getState()).toMatchObject({ activePanel: "chat", chatDraft: "" });
    });

    it("passes the key sink's typing and Enter to an open chat panel only", async () => {
      const heard: string[] = [];
      const onText = (e: Event) => heard.push(`text:${(e as CustomEvent<string>).detail}`);
      const onEnter = () => heard.push("enter");
      window.addEventListener("vantu-sink-text", onText);
      window.addEventListener("vantu-sink-enter", onEnter);
      const { container } = await mount();
      const sink = container.querySelector<HTMLInputElement>("[data-vantu-key-sink]")!;
      fireEvent.change(sink, { target: { value: "a" } });
      fireEvent.keyDown(sink, { key: "Enter" });
      act(() => uiStore.getState().openPanel("chat"));
      fireEvent.change(sink, { target: { value: "ab" } });
      fireEvent.keyDown(sink, { key: "Enter", shiftKey: true });
      fireEvent.keyDown(sink, { key: "Enter", isComposing: true });
      const enter = fireEvent.keyDown(sink, { key: "Enter" });
      window.removeEventListener("vantu-sink-text", onText);
      window.removeEventListener("vantu-sink-enter", onEnter);
      expect(heard).toEqual(["text:ab", "enter"]);
      expect(enter).toBe(false); // its default action was suppressed
      expect(sink).toHaveAttribute("tabindex", "-1");
    });

    it("centres the bar while a narrow screen is open and keeps it at the start for wide ones", async () => {
      const { container } = await mount();
      const row = container.querySelector("[data-vantu-bar]")!;
      const placement = () => (row.classList.contains("justify-center") ? "centre" : "start");
      const seen = [placement()];
      for (const open of [() => uiStore.getState().openPanel("memo"), () => uiStore.getState().openPanel("tools"), () => uiStore.getState().openAccountMenu()]) {
        act(open);
        seen.push(placement());
      }
      expect(seen).toEqual(["start", "centre", "start", "centre"]);
    });

    it("closes the account menu on Escape", async () => {
      mocks.loadProfileAndBookmarks.mockRejectedValue("offline");
      await mount({ auth_get_current_user: testUser });
      act(() => uiStore.getState().openAccountMenu());
      fireEvent.keyDown(window, { key: "Escape" });
      expect(uiStore.getState().isAccountMenuOpen).toBe(false);
    });
  });
});
