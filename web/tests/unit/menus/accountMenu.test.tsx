import { act, fireEvent, render, screen } from "@testing-library/react";
import { authStore } from "@/auth/authStore";
import { AccountMenu } from "@/menus";
import { navStore } from "@/navigation";
import { uiStore } from "@/shell/uiStore";
import { updateStore } from "@/update";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

const browsers = [{ id: "chrome", label: "Google Chrome", app: "google-chrome" }];

describe("account menu", () => {
  let bridge: FakeBridge;
  const onLogout = vi.fn();
  const toast = () => authStore.getState().authToast;
  const settle = () => act(() => new Promise((r) => setTimeout(r, 0)));
  const row = (name: string | RegExp) => screen.getByRole("menuitem", { name });

  async function open({ user = testUser as typeof testUser | null, version = "0.2.6" } = {}) {
    resetStores(user);
    uiStore.getState().openAccountMenu();
    const view = render(<AccountMenu currentVersion={version} onLogout={onLogout} />);
    await settle();
    return view;
  }

  beforeEach(() => {
    localStorage.clear();
    onLogout.mockReset();
    updateStore.setState(updateStore.getInitialState(), true);
    navStore.setState(navStore.getInitialState(), true);
    bridge = installFakeBridge();
    bridge.on("list_installed_browsers", browsers);
    bridge.on("autostart|is_enabled", true);
    bridge.on("app|version", "0.2.6");
  });
  afterEach(() => removeFakeBridge());

  describe("who is signed in", () => {
    it("signed out: offers the sign-in panel and hides preferences and sign-out", async () => {
      await open({ user: null });
      expect(screen.queryByText("偏好设置")).toBeNull();
      expect(screen.queryByText("退出登录")).toBeNull();
      fireEvent.click(row("点击登录"));
      expect(uiStore.getState()).toMatchObject({ isLoginPanelOpen: true, isAccountMenuOpen: false });
    });

    it("signed in: the address with its tooltip, preferences and sign-out", async () => {
      await open();
      expect(screen.getByText(testUser.email)).toHaveAttribute("title", testUser.email);
      fireEvent.click(row("偏好设置"));
      expect(uiStore.getState()).toMatchObject({ isOccupationPickerOpen: true, occupationPickerMode: "edit" });
      fireEvent.click(row("退出登录"));
      expect(onLogout).toHaveBeenCalledTimes(1);
    });

    it("closes from the covering button but not from a click inside the menu", async () => {
      await open();
      fireEvent.click(screen.getByRole("menu"));
      expect(uiStore.getState().isAccountMenuOpen).toBe(true);
      fireEvent.click(screen.getByRole("button", { name: "关闭账户菜单" }));
      expect(uiStore.getState().isAccountMenuOpen).toBe(false);
    });
  });

  describe("preferences", () => {
    it("stores the colour and the font size for the user and marks the choice", async () => {
      await open();
      const colourEvents: unknown[] = [];
      const onColour = (e: Event) => colourEvents.push((e as CustomEvent).detail);
      window.addEventListener("vantu-panel-color", onColour);
      fireEvent.click(row("蓝色"));
      window.removeEventListener("vantu-panel-color", onColour);
      expect(localStorage.getItem("vantu.ui.color.u-1")).toBe("blue");
      expect(row("蓝色")).toHaveAttribute("aria-pressed", "true");
      expect(row("灰色")).toHaveAttribute("aria-pressed", "false");
      expect(colourEvents).toEqual([{ colorId: "blue", target: "global" }]);

      fireEvent.click(row("大"));
      expect(localStorage.getItem("vantu.ui.fontSize.u-1")).toBe("lg");
      expect(document.documentElement.getAttribute("data-vantu-font")).toBe("lg");
      expect(row("大")).toHaveAttribute("aria-pressed", "true");
      // The guest's preferences are untouched.
      expect(localStorage.getItem("vantu.ui.color.guest")).toBeNull();
    });

    it("resets a stored browser that is not installed to the system default and disables it", async () => {
      localStorage.setItem("vantu.ui.browser.u-1", "edge");
      await open();
      expect(localStorage.getItem("vantu.ui.browser.u-1")).toBe("system");
      const system = screen.getByRole("menuitemradio", { name: /系统默认/ });
      const edge = screen.getByRole("menuitemradio", { name: /Edge（未安装）/ });
      expect(system).toHaveAttribute("aria-checked", "true");
      expect(edge).toBeDisabled();
      fireEvent.click(screen.getByRole("menuitemradio", { name: /Chrome/ }));
      expect(localStorage.getItem("vantu.ui.browser.u-1")).toBe("chrome");
      expect(screen.getByRole("menuitemradio", { name: /Chrome/ })).toHaveAttribute("aria-checked", "true");
    });

    it("with no browser list answered every browser but the system default is disabled", async () => {
      bridge.fail("list_installed_browsers", "boom");
      localStorage.setItem("vantu.ui.browser.u-1", "chrome");
      await open();
      const enabled = screen.getAllByRole("menuitemradio").filter((b) => !(b as HTMLButtonElement).disabled);
      expect(enabled.map((b) => b.textContent)).toEqual(["系统默认✓"]);
      expect(localStorage.getItem("vantu.ui.browser.u-1")).toBe("system");
    });
  });

  describe("launch at login", () => {
    it("shows the state it was asked for and switches it off and on", async () => {
      await open();
      expect(row(/开机自启/)).toHaveTextContent("开");
      expect(row(/开机自启/)).toHaveAttribute("aria-pressed", "true");
      fireEvent.click(row(/开机自启/));
      await settle();
      expect(row(/开机自启/)).toHaveTextContent("关");
      fireEvent.click(row(/开机自启/));
      await settle();
      expect(bridge.names().filter((n) => n.startsWith("autostart|"))).toEqual([
        "autostart|is_enabled",
        "autostart|disable",
        "autostart|enable",
      ]);
      expect(row(/开机自启/)).toHaveTextContent("开");
    });

    it("keeps the old state and says so when switching fails", async () => {
      bridge.fail("autostart|disable", "cannot remove");
      await open();
      fireEvent.click(row(/开机自启/));
      expect(row(/开机自启/)).toHaveTextContent("…");
      expect(row(/开机自启/)).toBeDisabled();
      await settle();
      expect(toast()).toBe("开机自启设置失败");
      expect(row(/开机自启/)).toHaveTextContent("开");
    });

    it("counts a failed question as off", async () => {
      bridge.fail("autostart|is_enabled", "no");
      await open();
      expect(row(/开机自启/)).toHaveTextContent("关");
    });
  });

  describe("update check", () => {
    it("runs one check for two quick clicks and says the outcome", async () => {
      let answer!: (v: unknown) => void;
      bridge.on("updater|check", () => new Promise((r) => (answer = r)));
      await open({ version: "" });
      expect(row(/检查更新/)).toHaveTextContent("…");
      fireEvent.click(row(/检查更新/));
      await settle();
      expect(row(/正在检查…/)).toBeInTheDocument();
      fireEvent.click(row(/正在检查…/));
      await act(async () => answer(null));
      await settle();
      expect(bridge.names().filter((n) => n === "updater|check")).toHaveLength(1);
      expect(toast()).toBe("已是最新版本");
      expect(row(/检查更新/)).toBeInTheDocument();
    });

    it("shows the running version", async () => {
      await open({ version: "0.2.6" });
      expect(row(/检查更新/)).toHaveTextContent("0.2.6");
    });

    it("a found update raises the banner instead of a toast", async () => {
      bridge.on("updater|check", { rid: 1, version: "0.3.0" });
      const banner = vi.fn();
      window.addEventListener("vantu-update-ready", banner);
      await open();
      fireEvent.click(row(/检查更新/));
      await settle();
      window.removeEventListener("vantu-update-ready", banner);
      expect(banner).toHaveBeenCalledTimes(1);
      expect(toast()).toBeNull();
    });
  });

  describe("catalogue check", () => {
    it("says when the catalogue cannot be checked", async () => {
      navStore.setState({
        checkCatalogUpdate: async () => {
          throw new TypeError("fetch failed");
        },
      });
      await open();
      expect(row(/检查目录更新/)).toHaveTextContent("未加载");
      fireEvent.click(row(/检查目录更新/));
      await settle();
      expect(toast()).toBe("目录更新失败，请稍后再试");
    });

    it("shows the new catalogue's date once it is applied", async () => {
      navStore.setState({
        checkCatalogUpdate: async () => {
          navStore.setState({ catalogVersion: "2026.12" });
          return { version: "2026.12", updatedAt: "2026-12-01" };
        },
      });
      await open();
      fireEvent.click(row(/检查目录更新/));
      await settle();
      expect(toast()).toBe("目录已更新到 2026-12-01");
      expect(row(/检查目录更新/)).toHaveTextContent("2026-12-01");
    });

    it("follows the catalogue version of the store while the status has no date", async () => {
      await open();
      act(() => navStore.setState({ catalogVersion: "2026.11" }));
      expect(row(/检查目录更新/)).toHaveTextContent("2026.11");
    });
  });

  describe("outside the desktop shell", () => {
    it("has no launch-at-login and update rows", async () => {
      removeFakeBridge();
      await open();
      expect(screen.queryByText("开机自启")).toBeNull();
      expect(screen.queryByText("检查更新")).toBeNull();
      expect(row(/检查目录更新/)).toBeInTheDocument();
    });
  });
});
