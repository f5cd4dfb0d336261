import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { authStore } from "@/auth/authStore";
import { workStore, type Memo } from "@/memo";
import { Bar } from "@/shell/bar/Bar";
import { uiStore } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";
import { memoOf } from "../memo/memoFixtures";

const state = () => uiStore.getState();
const button = (name: string) => screen.getByRole("button", { name });

describe("bar actions", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    vi.useFakeTimers();
    resetStores();
    workStore.setState(workStore.getInitialState(), true);
    bridge = installFakeBridge();
  });
  afterEach(() => {
    removeFakeBridge();
    vi.useRealTimers();
  });

  /** Clicks and answers whether the window was floated before the UI store changed. */
  function clickFloatsFirst(name: string): boolean {
    let floatedBeforeChange: boolean | null = null;
    const unsubscribe = uiStore.subscribe(() => {
      floatedBeforeChange ??= bridge.names().includes("window_float");
    });
    bridge.calls.length = 0;
    fireEvent.click(button(name));
    unsubscribe();
    return floatedBeforeChange === true;
  }

  it.each([
    // control, what opening shows, what a second click leaves
    ["正事", { activePanel: "memo" }, { activePanel: "memo", memoTabRequest: "todo" }],
    ["网站导航", { activePanel: "category" }, { activePanel: "none" }],
    ["今日消息", { activePanel: "news" }, { activePanel: "none" }],
    ["常用工具", { activePanel: "tools" }, { activePanel: "none" }],
    ["与我对话", { activePanel: "chat" }, { activePanel: "none" }],
    ["登录", { isAccountMenuOpen: true }, { isAccountMenuOpen: false }],
  ])("%s floats the window before it opens and before it closes", (name, opened, closed) => {
    render(<Bar />);
    expect(clickFloatsFirst(name)).toBe(true);
    expect(state()).toMatchObject(opened);
    uiStore.setState({ memoTabRequest: null });
    const secondClickChanges = name !== "正事";
    if (secondClickChanges) expect(clickFloatsFirst(name)).toBe(true);
    else fireEvent.click(button(name));
    expect(state()).toMatchObject(closed);
    expect(bridge.names()[0]).toBe("window_float");
  });

  it("logs opening memo once and only switches an open memo panel to the to-do tab", () => {
    authStore.setState({ user: testUser });
    render(<Bar />);
    fireEvent.click(button("正事"));
    uiStore.setState({ memoTabRequest: null });
    vi.advanceTimersByTime(5000);
    fireEvent.click(button("正事"));
    const logs = bridge.calls.filter((c) => c.cmd === "log_user_action").map((c) => c.args.action);
    expect(logs).toEqual(["open_memo"]);
    expect(state()).toMatchObject({ activePanel: "memo", memoTabRequest: "todo" });
  });

  it("opens the product site without floating the window", () => {
    render(<Bar />);
    fireEvent.click(button("官网"));
    expect(bridge.names()).not.toContain("window_float");
  });

  it.each([
    [0, ["window|start_dragging"]],
    [2, []],
  ])("drag handle pressed with mouse button %i starts %j and never floats", (buttonIndex, expected) => {
    render(<Bar />);
    const handle = screen.getByRole("button", { name: "拖动窗口" });
    const event = new MouseEvent("pointerdown", { bubbles: true, cancelable: true, button: buttonIndex });
    handle.dispatchEvent(event);
    expect(bridge.names()).toEqual(expected);
    expect(event.defaultPrevented).toBe(buttonIndex === 0);
    expect(handle).toHaveAttribute("data-component", "BAR-DRAG");
  });

  it("marks every control but the drag handle as no-drag", () => {
    const { container } = render(<Bar />);
    const controls = [...container.querySelectorAll("button, form")];
    const dragging = controls.filter((c) => !c.hasAttribute("data-no-drag")).map((c) => c.getAttribute("aria-label"));
    expect(dragging).toEqual(["拖动窗口"]);
  });

  describe("chat input", () => {
    const input = () => screen.getByRole("textbox", { name: "与我对话，输入后回车发送" });
    const typeAndEnter = (text: string, init: KeyboardEventInit = {}) => {
      fireEvent.change(input(), { target: { value: text } });
      fireEvent.keyDown(input(), { key: "Enter", ...init });
    };

    it.each(["", "   ", "\t\n"])("sends nothing for %j and does not float", (text) => {
      render(<Bar />);
      typeAndEnter(text);
      fireEvent.submit(input().closest("form")!);
      expect(bridge.calls).toEqual([]);
      expect(state()).toMatchObject({ activePanel: "none", chatDraft: "" });
      expect(input()).toHaveValue("");
    });

    it("hands the trimmed text to the chat panel and empties itself", () => {
      render(<Bar />);
      typeAndEnter("  明天几点开会？ ");
      expect(bridge.names()).toEqual(["window_float"]);
      expect(state()).toMatchObject({ activePanel: "chat", chatDraft: "明天几点开会？" });
      expect(input()).toHaveValue("");
    });

    it("reopens an open chat panel with the draft on the next turn", () => {
      uiStore.setState({ activePanel: "chat" });
      render(<Bar />);
      typeAndEnter("再来一条");
      expect(state()).toMatchObject({ activePanel: "none", chatDraft: "再来一条" });
      act(() => vi.advanceTimersByTime(0));
      expect(state()).toMatchObject({ activePanel: "chat", chatDraft: "再来一条" });
    });

    it("leaves Enter alone during an input-method composition", () => {
      render(<Bar />);
      typeAndEnter("ni", { isComposing: true });
      expect(state().activePanel).toBe("none");
      expect(input()).toHaveValue("ni");
    });
  });
});

describe("due badge and reminders", () => {
  const today = "2026-11-02";
  const todo = (id: string, dueDate: string | null = null, isDone = false, content = `待办 ${id}`): Memo =>
    memoOf({ id, content, isDone, dueDate });
  let notifications: { title: string; body?: string }[];
  let permission: NotificationPermission;
  let notificationFails: boolean;

  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2026, 10, 2, 9, 30));
    localStorage.clear();
    resetStores(testUser);
    workStore.setState(workStore.getInitialState(), true);
    installFakeBridge();
    notifications = [];
    permission = "default";
    notificationFails = false;
    vi.stubGlobal(
      "Notification",
      class {
        static get permission() {
          return permission;
        }
        constructor(title: string, options?: { body?: string }) {
          if (notificationFails) throw new TypeError("no notifications");
          notifications.push({ title, body: options?.body });
        }
      },
    );
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    removeFakeBridge();
    vi.useRealTimers();
  });

  it.each([
    [0, "正事", null],
    [1, "正事，1 条待办到期", "1"],
    [99, "正事，99 条待办到期", "99"],
    [120, "正事，120 条待办到期", "99+"],
  ])("with %i due to-dos the memo button reads %j and the badge %j", (count, label, badge) => {
    workStore.setState({ uid: "u-1", memosTodo: Array.from({ length: count }, (_, i) => todo(`t${i}`, "2026-11-01")) });
    render(<Bar />);
    const memo = button(label);
    if (badge) expect(within(memo).getByText(badge)).toBeInTheDocument();
    else expect(memo.textContent).toBe("");
  });

  it("counts open to-dos due today or earlier, and nothing while signed out", () => {
    workStore.setState({
      uid: "u-1",
      memosTodo: [todo("a", "2026-10-30"), todo("b", today), todo("c", "2026-11-03"), todo("d", today, true), todo("e")],
    });
    const { unmount } = render(<Bar />);
    expect(button("正事，2 条待办到期")).toBeInTheDocument();
    unmount();
    authStore.setState({ user: null });
    render(<Bar />);
    expect(button("正事")).toBeInTheDocument();
  });

  it("loads the user's to-dos and reminds each one due today once per day, across restarts", () => {
    const hydrate = vi.fn();
    const syncMemos = vi.fn(() => Promise.reject("offline"));
    workStore.setState({
      hydrate,
      syncMemos,
      memosTodo: [todo("y", "2026-11-01"), todo("t", today, false, "  买牛奶 \n第二行"), todo("d", today, true)],
    });
    const first = render(<Bar />);
    expect(hydrate).toHaveBeenCalledWith("u-1");
    expect(syncMemos).toHaveBeenCalledWith("u-1", "todo");
    expect(authStore.getState().authToast).toBe("待办到期：买牛奶");
    expect(JSON.parse(localStorage.getItem(`vantu.todoDueReminded.${today}`)!)).toEqual(["t"]);

    act(() => authStore.getState().clearAuthToast());
    act(() => vi.advanceTimersByTime(60_000));
    expect(authStore.getState().authToast).toBeNull();
    first.unmount();
    render(<Bar />);
    expect(authStore.getState().authToast).toBeNull();
  });

  it("checks again every minute and reminds a to-do that became due", () => {
    render(<Bar />);
    expect(authStore.getState().authToast).toBeNull();
    act(() => workStore.setState({ uid: "u-1", memosTodo: [todo("n", today, false, "")] }));
    act(() => vi.advanceTimersByTime(60_000));
    expect(authStore.getState().authToast).toBe("待办到期：有一条待办今天到期");
  });

  it("counts against the new day once the minute check passes midnight", () => {
    vi.setSystemTime(new Date(2026, 10, 2, 23, 59, 30));
    workStore.setState({ uid: "u-1", memosTodo: [todo("a", today), todo("b", "2026-11-03")] });
    render(<Bar />);
    expect(button("正事，1 条待办到期")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(60_000));
    expect(button("正事，2 条待办到期")).toBeInTheDocument();
    expect(authStore.getState().authToast).toBe("待办到期：待办 b");
  });

  it.each([
    ["first\r\nsecond", "first"],
    ["  one\rstill one \nnext", "one\rstill one"],
    ["\n买菜", "有一条待办今天到期"],
    ["   ", "有一条待办今天到期"],
  ])("reminds %j as %j", (content, line) => {
    workStore.setState({ uid: "u-1", memosTodo: [todo("r", today, false, content)] });
    render(<Bar />);
    expect(authStore.getState().authToast).toBe(`待办到期：${line}`);
  });

  it.each([
    ["granted", false, [{ title: "待办提醒", body: "交报告" }], null],
    ["granted", true, [], "待办到期：交报告"],
    ["denied", false, [], "待办到期：交报告"],
  ] as const)("with permission %s (notification fails: %s) shows %j and toast %j", (perm, fails, shown, toast) => {
    permission = perm;
    notificationFails = fails;
    workStore.setState({ uid: "u-1", memosTodo: [todo("r", today, false, "交报告")] });
    render(<Bar />);
    expect(notifications).toEqual(shown);
    expect(authStore.getState().authToast).toBe(toast);
  });

  it("does not run the reminder while signed out", () => {
    authStore.setState({ user: null });
    workStore.setState({ uid: "u-1", memosTodo: [todo("r", today)] });
    render(<Bar />);
    expect(authStore.getState().authToast).toBeNull();
    expect(localStorage.length).toBe(0);
  });
});
