import { authStore } from "@/auth/authStore";
import { remindOf, toastUnshownReminders } from "@/shell/bar/dueNotification";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

/** The page's Notification as the browser gives it, recording what the page shows. */
class FakeNotification extends EventTarget {
  static permission: NotificationPermission = "granted";
  static fails = false;
  static shown: FakeNotification[] = [];
  onerror: (() => void) | null = null;
  onclick: (() => void) | null = null;
  constructor(
    readonly title: string,
    readonly options: NotificationOptions = {},
  ) {
    super();
    if (FakeNotification.fails) throw new TypeError("Illegal constructor");
    FakeNotification.shown.push(this);
  }
}

const toast = () => authStore.getState().authToast;
const unshown = (payload: unknown) =>
  window.dispatchEvent(new CustomEvent("vantu-native-event", { detail: { name: "vantu://notification-failed", payload } }));

describe("a due reminder", () => {
  let bridge: FakeBridge;

  beforeEach(() => {
    resetStores(testUser);
    bridge = installFakeBridge();
    FakeNotification.permission = "granted";
    FakeNotification.fails = false;
    FakeNotification.shown = [];
    vi.stubGlobal("Notification", FakeNotification);
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    removeFakeBridge();
  });

  it("with the permission is a notification titled 待办提醒, tagged with its to-do, and no toast", () => {
    remindOf("memo-7", "交报告");
    expect(FakeNotification.shown.map((n) => [n.title, n.options.body, n.options.tag])).toEqual([
      ["待办提醒", "交报告", "vantu-todo-due:memo-7"],
    ]);
    expect(toast()).toBeNull();
  });

  it.each([
    ["the permission is default", "default", false],
    ["the permission is denied", "denied", false],
    ["the notification cannot be made", "granted", true],
  ] as const)("is the toast when %s", (_, permission, fails) => {
    FakeNotification.permission = permission;
    FakeNotification.fails = fails;
    remindOf("memo-7", "交报告");
    expect(FakeNotification.shown).toEqual([]);
    expect(toast()).toBe("待办到期：交报告");
  });

  it("is the toast when the browser reports the notification's error", () => {
    remindOf("memo-7", "交报告");
    FakeNotification.shown[0].onerror!();
    expect(toast()).toBe("待办到期：交报告");
  });

  it("brings the bar forward when clicked, and does nothing more", () => {
    remindOf("memo-7", "交报告");
    FakeNotification.shown[0].onclick!();
    expect(bridge.names()).toEqual(["window_steal_focus"]);
    expect(toast()).toBeNull();
  });
});

describe("reminders the desktop did not show", () => {
  beforeEach(() => {
    resetStores(testUser);
  });
  afterEach(() => removeFakeBridge());

  it("become the toast with their text while listened for; other notifications and other shapes do not", () => {
    const bridge = installFakeBridge();
    const stop = toastUnshownReminders();
    expect(bridge.calls).toEqual([{ cmd: "event|listen", args: { event: "vantu://notification-failed" } }]);

    for (const payload of [
      { title: "其他", body: "别的通知", tag: "other" },
      { title: "待办提醒", body: "没有标记" },
      { title: "待办提醒", tag: "vantu-todo-due:memo-7" },
      null,
    ]) unshown(payload);
    expect(toast()).toBeNull();

    unshown({ title: "待办提醒", body: "交报告", tag: "vantu-todo-due:memo-7" });
    expect(toast()).toBe("待办到期：交报告");

    authStore.getState().clearAuthToast();
    stop();
    unshown({ title: "待办提醒", body: "交报告", tag: "vantu-todo-due:memo-7" });
    expect(toast()).toBeNull();
  });

  it("are not listened for outside the desktop shell", () => {
    removeFakeBridge();
    const stop = toastUnshownReminders();
    unshown({ title: "待办提醒", body: "交报告", tag: "vantu-todo-due:memo-7" });
    expect(toast()).toBeNull();
    stop();
  });
});
