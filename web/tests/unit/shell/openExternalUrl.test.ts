import { authStore } from "@/auth/authStore";
import { openExternalUrl } from "@/shell/openExternalUrl";
import { writeLinkBrowser } from "@/shell/preferences/linkBrowser";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

const chrome = { id: "chrome", label: "Chrome", app: "Google Chrome" };

describe("openExternalUrl", () => {
  let bridge: FakeBridge;
  const opens = () => bridge.calls.filter((c) => c.cmd === "opener|open_url").map((c) => c.args);
  const toast = () => authStore.getState().authToast;

  beforeEach(() => {
    localStorage.clear();
    resetStores(testUser);
    bridge = installFakeBridge();
    bridge.on("list_installed_browsers", [chrome]);
  });
  afterEach(removeFakeBridge);

  it("does nothing for an empty address", async () => {
    await openExternalUrl("   ");
    expect(bridge.calls).toEqual([]);
  });

  it("opens with the default browser when the user keeps the system choice", async () => {
    await openExternalUrl("  https://example.com  ");
    expect(opens()).toEqual([{ url: "https://example.com" }]);
    expect(toast()).toBeNull();
  });

  it("opens with the chosen, installed browser of the signed-in user", async () => {
    writeLinkBrowser("chrome", "u-1");
    await openExternalUrl("https://example.com");
    expect(opens()).toEqual([{ url: "https://example.com", with: "Google Chrome" }]);
  });

  it("uses the default browser silently when the chosen one is not installed", async () => {
    writeLinkBrowser("firefox", "u-1");
    await openExternalUrl("https://example.com");
    expect(opens()).toEqual([{ url: "https://example.com" }]);
    expect(toast()).toBeNull();
  });

  it("falls back to the default browser and says so when the chosen one fails", async () => {
    writeLinkBrowser("chrome", "u-1");
    bridge.on("opener|open_url", (args: Record<string, unknown>) => {
      if (args.with) throw "launch failed";
      return null;
    });
    await openExternalUrl("https://example.com");
    expect(opens()).toHaveLength(2);
    expect(toast()).toBe("没打开，已用系统浏览器");
  });

  it.each([
    ["chrome", 2],
    ["system", 1],
  ])("says 没打开 when every attempt fails (choice %s)", async (choice, attempts) => {
    writeLinkBrowser(choice, "u-1");
    bridge.fail("opener|open_url", "refused");
    await expect(openExternalUrl("https://example.com")).resolves.toBeUndefined();
    expect(opens()).toHaveLength(attempts);
    expect(toast()).toBe("没打开");
  });

  it("follows the guest's choice when nobody is signed in", async () => {
    resetStores(null);
    writeLinkBrowser("chrome", null);
    await openExternalUrl("https://example.com");
    expect(opens()[0].with).toBe("Google Chrome");
  });
});
