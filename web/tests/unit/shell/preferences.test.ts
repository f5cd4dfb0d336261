import {
  applyFontSize,
  readUiColor,
  readUiFontSize,
  writeUiColor,
  writeUiFontSize,
} from "@/shell/preferences/uiPreferences";
import {
  fetchInstalledBrowsers,
  linkBrowserApp,
  linkBrowserChoices,
  linkBrowserLabel,
  readLinkBrowser,
  writeLinkBrowser,
} from "@/shell/preferences/linkBrowser";
import { memoSurfaceStyle } from "@/shell/preferences/panelColors";
import { installFakeBridge, removeFakeBridge } from "../fakeBridge";

const legacy = (u: string) => localStorage.getItem(`vantu.memo.pref.${u}`);

describe("panel colour and font size", () => {
  beforeEach(() => localStorage.clear());

  it("gives a user with nothing stored gray, md and the system browser", () => {
    expect([readUiColor("u1"), readUiFontSize("u1"), readLinkBrowser("u1")]).toEqual(["gray", "md", "system"]);
  });

  it.each([
    // older record, colour, font size, record written back
    ['{"colorId":"sakura","fontSize":"lg"}', "pink", "lg", { colorId: "pink", fontSize: "lg" }],
    ['{"colorId":"mint"}', "green", "md", { colorId: "green", fontSize: "md" }],
    ['{"colorId":"peach","fontSize":"xl"}', "yellow", "md", { colorId: "yellow", fontSize: "md" }],
    ['{"colorId":"blue","fontSize":"sm"}', "blue", "sm", null],
    ['{"colorId":"teal","fontSize":"sm"}', "gray", "sm", { colorId: "gray", fontSize: "sm" }],
    ['{"fontSize":"lg"}', "gray", "lg", { colorId: "gray", fontSize: "lg" }],
    ["not json", "gray", "md", null],
  ])("reads the older record %s", (record, colour, font, rewritten) => {
    localStorage.setItem("vantu.memo.pref.u1", record);
    expect(readUiColor("u1")).toBe(colour);
    expect(readUiFontSize("u1")).toBe(font);
    if (rewritten) expect(JSON.parse(legacy("u1")!)).toEqual(rewritten);
    else expect(legacy("u1")).toBe(record);
  });

  it("prefers the current keys over the older record", () => {
    localStorage.setItem("vantu.memo.pref.u1", '{"colorId":"pink","fontSize":"lg"}');
    localStorage.setItem("vantu.ui.color.u1", "blue");
    localStorage.setItem("vantu.ui.fontSize.u1", "sm");
    expect([readUiColor("u1"), readUiFontSize("u1")]).toEqual(["blue", "sm"]);
  });

  it("reads an unknown current colour as gray without looking at the older record", () => {
    localStorage.setItem("vantu.ui.color.u1", "sakura");
    localStorage.setItem("vantu.memo.pref.u1", '{"colorId":"pink"}');
    expect(readUiColor("u1")).toBe("gray");
  });

  it("falls back to the older record's size for an unknown current size", () => {
    localStorage.setItem("vantu.ui.fontSize.u1", "huge");
    localStorage.setItem("vantu.memo.pref.u1", '{"colorId":"pink","fontSize":"lg"}');
    expect(readUiFontSize("u1")).toBe("lg");
  });

  it("keeps each user's choices apart and uses guest without a uid", () => {
    writeUiColor("pink", " u1 ");
    writeUiColor("blue", null);
    writeUiColor("green", "  ");
    expect(localStorage.getItem("vantu.ui.color.u1")).toBe("pink");
    expect(localStorage.getItem("vantu.ui.color.guest")).toBe("green");
    expect([readUiColor("u1"), readUiColor(undefined), readUiColor("u2")]).toEqual(["pink", "green", "gray"]);
  });

  it("announces a colour change and keeps the older record current", () => {
    const seen: unknown[] = [];
    const listener = (e: Event) => seen.push((e as CustomEvent).detail);
    window.addEventListener("vantu-panel-color", listener);
    localStorage.setItem("vantu.ui.fontSize.u1", "lg");
    writeUiColor("purple", "u1");
    window.removeEventListener("vantu-panel-color", listener);
    expect(seen).toEqual([{ colorId: "purple", target: "global" }]);
    expect(JSON.parse(legacy("u1")!)).toEqual({ colorId: "purple", fontSize: "lg" });
  });

  it("applies a written font size to the document even when storage refuses it", () => {
    const setItem = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    try {
      writeUiFontSize("lg", "u1");
      expect(document.documentElement.getAttribute("data-vantu-font")).toBe("lg");
      expect(readUiFontSize("u1")).toBe("md");
    } finally {
      setItem.mockRestore();
      applyFontSize("md");
    }
  });

  it("draws a surface in the colour, overridable by extra style", () => {
    expect(memoSurfaceStyle("blue")).toMatchObject({ background: "#ADF4FF", color: "var(--color-vantu-memo-ink)" });
    expect(memoSurfaceStyle().background).toBe("#FEF49C");
    expect(memoSurfaceStyle("gray", { background: "red" }).background).toBe("red");
  });
});

describe("link browser", () => {
  const userAgent = vi.spyOn(navigator, "userAgent", "get");
  afterEach(() => {
    userAgent.mockReset();
    removeFakeBridge();
    localStorage.clear();
  });

  it("stores the choice per user and trims it", () => {
    writeLinkBrowser(" firefox ", "u1");
    expect(readLinkBrowser("u1")).toBe("firefox");
    expect(readLinkBrowser("u2")).toBe("system");
  });

  it("lists all five on macOS, naming the missing ones", () => {
    userAgent.mockReturnValue("Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)");
    const installed = ["safari"];
    expect(linkBrowserChoices(installed)).toEqual(["system", "chrome", "safari", "firefox", "edge"]);
    expect(linkBrowserChoices(installed).map((id) => linkBrowserLabel(id, installed))).toEqual([
      "系统默认",
      "Chrome（未安装）",
      "Safari",
      "Firefox（未安装）",
      "Edge（未安装）",
    ]);
  });

  it.each([
    [["edge", "chrome", "safari"], ["system", "chrome", "edge"]],
    [["safari"], []],
    [[], []],
  ])("on Windows with %j installed offers %j", (installed, expected) => {
    userAgent.mockReturnValue("Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
    expect(linkBrowserChoices(installed)).toEqual(expected);
  });

  it("names an unknown id by itself", () => {
    expect(linkBrowserLabel("opera", [])).toBe("opera（未安装）");
  });

  it("finds the application only for an installed, chosen browser", () => {
    const installed = [{ id: "chrome", label: "Chrome", app: "Google Chrome" }];
    expect(linkBrowserApp("chrome", installed)).toBe("Google Chrome");
    expect(linkBrowserApp("firefox", installed)).toBeNull();
    expect(linkBrowserApp("system", installed)).toBeNull();
    expect(linkBrowserApp("", installed)).toBeNull();
  });

  it.each([
    ["an array", [{ id: "edge", label: "Edge", app: "Microsoft Edge" }], 1],
    ["something else", { items: [] }, 0],
  ])("answers the installed browsers when the command answers %s", async (_l, answer, count) => {
    installFakeBridge().on("list_installed_browsers", answer);
    expect(await fetchInstalledBrowsers()).toHaveLength(count);
  });

  it("answers an empty list when the query fails", async () => {
    installFakeBridge().fail("list_installed_browsers", "boom");
    expect(await fetchInstalledBrowsers()).toEqual([]);
  });
});
