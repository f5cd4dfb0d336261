import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { MotionGlobalConfig } from "framer-motion";
import { authStore } from "@/auth/authStore";
import { stashAddSitePrefill } from "@/navigation/addSitePrefill";
import { catalogToNodes } from "@/navigation/catalogToNodes";
import { clearCatalogIndex, setCatalogIndex } from "@/navigation/catalogSearch";
import { applyNodes } from "@/navigation/categoryIndex";
import { navStore } from "@/navigation/navStore";
import { NavPanel } from "@/navigation/NavPanel";
import type { SearchItem } from "@/navigation/types";
import { uiStore } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";
import { deferred, sampleCatalog } from "./catalogFixtures";

const item = (id: string, name: string, category: string | null, extra: Partial<SearchItem> = {}): SearchItem => ({
  id,
  name,
  url: `https://${id}.example.com/`,
  icon: "",
  description: "",
  category,
  tags: [],
  occupations: [],
  globalWeight: 0,
  needsProxy: false,
  ...extra,
});

// Cloud-shaped categories: one level-1, one level-2 with two level-3 children.
const cloudNodes = [
  { id: "l1", name: "研发", icon: "", sortOrder: 1, type: "service" as const, parentId: null, level: 1, slug: null },
  { id: "l2", name: "前端", icon: "", sortOrder: 1, type: "service" as const, parentId: "l1", level: 2, slug: null },
  { id: "l3a", name: "框架", icon: "", sortOrder: 1, type: "service" as const, parentId: "l2", level: 3, slug: null },
  { id: "l3b", name: "工具", icon: "", sortOrder: 2, type: "service" as const, parentId: "l2", level: 3, slug: null },
];

// jsdom lays nothing out; the keyboard's row scrolls into view in the real page.
Element.prototype.scrollIntoView ??= () => {};

describe("navigation panel", () => {
  beforeAll(() => void (MotionGlobalConfig.skipAnimations = true));
  afterAll(() => void (MotionGlobalConfig.skipAnimations = false));
  let bridge: FakeBridge;
  const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
  const calls = (cmd: string) => bridge.calls.filter((c) => c.cmd === cmd).map((c) => c.args);
  const box = () => screen.getByRole("searchbox", { name: "搜索网站" });
  const type = (text: string) => fireEvent.change(box(), { target: { value: text } });

  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.clear();
    resetStores();
    clearCatalogIndex();
    navStore.setState(navStore.getInitialState(), true);
    bridge = installFakeBridge();
    bridge.on("user_website_api", { items: [] });
    bridge.on("search_websites", { source: "db", items: [] });
  });
  afterEach(() => {
    removeFakeBridge();
    vi.useRealTimers();
  });

  async function mount(user = authStore.getState().user) {
    authStore.setState({ user });
    const view = render(<NavPanel />);
    await wait(0);
    return view;
  }
  // The dialog's code loads on first use; the load settles inside act.
  async function dialogShown() {
    await act(async () => {
      await import("@/navigation/AddSiteDialog");
      await vi.advanceTimersByTimeAsync(0);
    });
    return screen.getByRole("dialog", { name: "添加站点" });
  }
  function useCatalog() {
    const { nodes, sites } = catalogToNodes(sampleCatalog);
    setCatalogIndex(sites, nodes);
    navStore.setState(applyNodes(nodes, "catalog", false));
  }
  function useCloud() {
    navStore.setState(applyNodes(cloudNodes, "cloud", false));
  }

  describe("category view", () => {
    it("with only the built-ins lists the twelve and says the direction is empty", async () => {
      await mount();
      const first = screen.getByRole("navigation", { name: "职能" });
      expect(within(first).getAllByRole("button").map((b) => b.textContent)).toHaveLength(12);
      expect(within(first).getByRole("button", { name: "开发" })).toHaveAttribute("aria-current", "true");
      expect(within(screen.getByRole("navigation", { name: "方向" })).queryAllByRole("button")).toEqual([]);
      expect(screen.getByText("这个方向还没有网站")).toBeInTheDocument();
      expect(screen.getByRole("region", { name: "网站导航" })).toHaveAttribute("data-component", "NAV-002");
    });

    it("when the cloud's categories replace the built-ins while open, the first of each column is chosen again", async () => {
      await mount();
      expect(screen.getByRole("button", { name: "开发" })).toHaveAttribute("aria-current", "true");
      act(() => useCloud());
      await wait(0);
      expect(screen.getByRole("button", { name: "研发" })).toHaveAttribute("aria-current", "true");
      expect(screen.getByRole("button", { name: "前端" })).toHaveAttribute("aria-current", "true");
      expect(calls("search_websites").map((a) => a.query)).toEqual(["l2", "l3a", "l3b"]);
    });

    it("with a catalogue selects the first of each column and groups sites by level 3, without a command", async () => {
      useCatalog();
      await mount();
      expect(screen.getByRole("button", { name: "L2 fe" })).toHaveAttribute("aria-current", "true");
      const ui = screen.getByRole("region", { name: "L3 ui" });
      expect(within(ui).getByText("React")).toBeInTheDocument();
      expect(within(ui).getByText("用于构建用户界面的 JavaS")).toBeInTheDocument();
      expect(within(screen.getByRole("region", { name: "L3 build" })).getByText("Vite")).toBeInTheDocument();
      expect(bridge.names().filter((n) => n !== "user_website_api")).toEqual([]);
      fireEvent.click(screen.getByRole("button", { name: "L1 art" }));
      await wait(0);
      expect(screen.getByRole("button", { name: "L2 paint" })).toHaveAttribute("aria-current", "true");
      expect(within(screen.getByRole("region", { name: "L3 brush" })).getByText("Krita")).toBeInTheDocument();
    });

    it("merges the level-3 searches when the level-2 search is empty, and puts strangers under 其他", async () => {
      useCloud();
      bridge.on("search_websites", ({ query }: Record<string, unknown>) => ({
        source: "db",
        items:
          query === "l3a"
            ? [item("a", "Alpha", "l3a"), item("x", "Xeno", "zzz")]
            : query === "l3b"
              ? [item("a", "Alpha", "l3a"), item("b", "Beta", "l3b"), item("n", "Nil", null)]
              : [],
      }));
      await mount();
      expect(calls("search_websites").map((a) => a.query)).toEqual(["l2", "l3a", "l3b"]);
      expect(screen.getAllByRole("region").map((r) => r.getAttribute("aria-label"))).toEqual(["网站导航", "框架", "工具", "其他", "其他"]);
      expect(screen.getAllByText("Alpha")).toHaveLength(1);
    });

    it("a failed load of a direction without children says the network failed", async () => {
      navStore.setState(applyNodes(cloudNodes.slice(0, 2), "cloud", false));
      bridge.fail("search_websites", "云函数请求失败 (searchWebsites): refused");
      await mount();
      expect(screen.getByRole("alert")).toHaveTextContent("网络开小差了，稍后再试");
    });
  });

  describe("search", () => {
    it("searches once per pause, only the last text, and shows only the latest answer", async () => {
      useCloud();
      const slow = deferred<unknown>();
      bridge.on("search_websites", ({ query }: Record<string, unknown>) =>
        query === "chat" ? slow.promise : { source: "db", items: query === "chatgpt" ? [item("g", "GPT", null)] : [] },
      );
      await mount();
      bridge.calls.length = 0;
      type("chat");
      await wait(100);
      type("chatgpt");
      await wait(180);
      expect(calls("search_websites")).toEqual([{ query: "chatgpt", uid: "" }]);
      expect(screen.getByText("GPT")).toBeInTheDocument();

      // An older search that answers late never overwrites the newer one.
      type("chat");
      await wait(180);
      type("chatgpt");
      await wait(180);
      slow.resolve({ source: "db", items: [item("old", "Stale", null)] });
      await wait(0);
      expect(screen.queryByText("Stale")).toBeNull();
      expect(screen.getByText("GPT")).toBeInTheDocument();
    });

    it("checks an address after its search and shows a listed site above the results", async () => {
      bridge.on("search_websites", { source: "db", items: [item("e", "Example", null)] });
      bridge.on("check_website", { exact: { id: "e1", name: "Example 官方", url: "https://example.com/", category: "c3" }, similar: [], ownPending: null });
      await mount(testUser);
      type("example.com");
      await wait(180);
      expect(bridge.names().slice(-2)).toEqual(["search_websites", "check_website"]);
      expect(calls("check_website")).toEqual([{ url: "example.com", keyword: null }]);
      expect(screen.getByText("站内已收录：Example 官方")).toBeInTheDocument();
      fireEvent.click(screen.getByRole("button", { name: "打开" }));
      await wait(0);
      expect(calls("upsert_website_recent")).toEqual([
        { uid: "u-1", website: { websiteId: "e1", url: "https://example.com/", name: "Example 官方", icon: "", category: "c3", occupations: [] } },
      ]);
    });

    it("an empty result offers the listed site, the pending submission or the two ways to add", async () => {
      bridge.on("check_website", { exact: null, similar: [], ownPending: { id: "p", name: "我的提交", url: "" } });
      await mount();
      type("nothing.example");
      await wait(180);
      expect(screen.getByText("你已提交「我的提交」，审核中")).toBeInTheDocument();
      type("plain words");
      await wait(180);
      expect(screen.getByText("没找到这个站")).toBeInTheDocument();
      expect(screen.getByRole("button", { name: "提交收录" })).toBeInTheDocument();
      expect(calls("check_website")).toHaveLength(1);
    });

    it("clearing the box goes back to the category view and loads it again", async () => {
      useCloud();
      await mount();
      type("abc");
      await wait(180);
      expect(screen.queryByRole("navigation", { name: "职能" })).toBeNull();
      bridge.calls.length = 0;
      type("");
      await wait(180);
      expect(screen.getByRole("navigation", { name: "职能" })).toBeInTheDocument();
      expect(calls("search_websites")[0]).toEqual({ query: "l2", uid: "" });
    });

    it("a voice query searches without the address check and is taken once", async () => {
      await mount();
      act(() => uiStore.getState().setVoiceSearchQuery("figma.com"));
      await wait(180);
      expect(box()).toHaveValue("figma.com");
      expect(calls("search_websites")).toEqual([{ query: "figma.com", uid: "" }]);
      expect(calls("check_website")).toEqual([]);
      expect(uiStore.getState().voiceSearchQuery).toBeNull();
    });
  });

  describe("bookmarks", () => {
    it("signed out, a star opens the sign-in panel and sends nothing", async () => {
      useCatalog();
      await mount();
      bridge.calls.length = 0;
      fireEvent.click(screen.getAllByRole("button", { name: "加入个人常用" })[0]);
      await wait(0);
      expect(uiStore.getState().isLoginPanelOpen).toBe(true);
      expect(bridge.calls).toEqual([]);
    });

    it("a removal drops every bookmark of the address, then the fresh list replaces it", async () => {
      useCatalog();
      const mark = (id: string, url: string) => ({ id, uid: "u-1", websiteId: null, url, name: id, icon: "", category: null, occupations: [], createdAt: "" });
      navStore.setState({ bookmarks: [mark("b1", "https://react.dev/"), mark("b2", "https://react.dev/"), mark("b3", "https://x.io")] });
      const fresh = deferred<unknown>();
      bridge.on("toggle_bookmark", { action: "removed", bookmark: null });
      bridge.on("get_bookmarks", () => fresh.promise);
      await mount(testUser);
      fireEvent.click(screen.getByRole("button", { name: "移出个人常用" }));
      await wait(0);
      expect(navStore.getState().bookmarks.map((b) => b.id)).toEqual(["b3"]);
      expect(calls("toggle_bookmark")[0]).toEqual({
        uid: "u-1",
        website: { websiteId: "react", url: "https://react.dev/", name: "React", icon: "", category: "dev__fe__ui", occupations: [] },
      });
      // A second click while the first is out is ignored.
      fireEvent.click(screen.getAllByRole("button", { name: "加入个人常用" })[0]);
      expect(calls("toggle_bookmark")).toHaveLength(1);
      fresh.resolve({ items: [mark("b9", "https://vite.dev/")] });
      await wait(0);
      expect(navStore.getState().bookmarks.map((b) => b.id)).toEqual(["b9"]);
      expect(screen.getByRole("button", { name: "移出个人常用" }).closest("[data-site-url]")).toHaveAttribute("data-site-url", "https://vite.dev/");
    });

    it("a failed refetch keeps the change and says so", async () => {
      useCatalog();
      const added = { id: "n", uid: "u-1", websiteId: "react", url: "https://react.dev/", name: "React", icon: "", category: null, occupations: [], createdAt: "" };
      bridge.on("toggle_bookmark", { action: "added", bookmark: added });
      bridge.fail("get_bookmarks", "云函数请求失败 (getBookmarks): x");
      await mount(testUser);
      fireEvent.click(screen.getAllByRole("button", { name: "加入个人常用" })[0]);
      await wait(0);
      expect(navStore.getState().bookmarks).toEqual([added]);
      expect(screen.getByRole("alert")).toHaveTextContent("网络开小差了，稍后再试");
    });
  });

  describe("personal view", () => {
    const mine = { id: "m1", name: "我的博客", url: "https://blog.example.com/", icon: "", description: "", category: null, auditStatus: null, auditRemark: null, createdAt: null };

    it("signed out shows only the bookmarks' sign-in hint", async () => {
      await mount();
      fireEvent.click(screen.getByRole("button", { name: "个人常用" }));
      expect(screen.getByText("登录后就能同步个人常用")).toBeInTheDocument();
      expect(screen.queryByRole("region", { name: "我的站点" })).toBeNull();
      expect(calls("user_website_api")).toEqual([]);
    });

    it("removes an own site in two steps; an unconfirmed step reverts after 4 s", async () => {
      bridge.on("user_website_api", ({ action }: Record<string, unknown>) => (action === "localList" ? { items: [mine] } : { id: "m1" }));
      await mount(testUser);
      fireEvent.click(screen.getByRole("button", { name: "个人常用" }));
      expect(screen.getByRole("button", { name: "个人常用" })).toHaveAttribute("aria-pressed", "true");
      fireEvent.click(screen.getByRole("button", { name: "删除 我的博客" }));
      expect(screen.getByRole("button", { name: "确认删除" })).toBeInTheDocument();
      await wait(4000);
      expect(screen.queryByRole("button", { name: "确认删除" })).toBeNull();
      fireEvent.click(screen.getByRole("button", { name: "删除 我的博客" }));
      fireEvent.click(screen.getByRole("button", { name: "确认删除" }));
      await wait(0);
      expect(calls("user_website_api").at(-1)).toEqual({ action: "localRemove", item: null, id: "m1" });
      expect(screen.queryByText("我的博客")).toBeNull();
      expect(authStore.getState().authToast).toBe("已从我的站点移除");
      expect(screen.getByText("还没有我的站点，搜索后可添加到我的站点")).toBeInTheDocument();
    });

    it("opening an own site records it without a site id", async () => {
      bridge.on("user_website_api", { items: [mine] });
      await mount(testUser);
      fireEvent.click(screen.getByRole("button", { name: "个人常用" }));
      fireEvent.click(screen.getByRole("button", { name: "我的博客" }));
      await wait(0);
      expect(calls("upsert_website_recent")[0].website).toMatchObject({ websiteId: null, url: "https://blog.example.com/" });
      expect(calls("opener|open_url")).toEqual([{ url: "https://blog.example.com/", with: undefined }]);
    });

    it("Enter opens the keyboard's entry: own sites first, then bookmarks", async () => {
      bridge.on("user_website_api", { items: [mine] });
      navStore.setState({ bookmarks: [{ id: "b", uid: "u-1", websiteId: "w", url: "https://b.io/", name: "B", icon: "", category: null, occupations: [], createdAt: "" }] });
      await mount(testUser);
      fireEvent.click(screen.getByRole("button", { name: "个人常用" }));
      box().focus();
      fireEvent.keyDown(box(), { key: "ArrowDown" });
      fireEvent.keyDown(box(), { key: "Enter" });
      await wait(200);
      expect(calls("opener|open_url").map((a) => a.url)).toEqual(["https://b.io/"]);
    });
  });

  describe("adding a site", () => {
    it("signed out stashes the prefill and asks for a sign-in; after it the dialog opens with it", async () => {
      await mount();
      type("www.figma.com/files");
      await wait(180);
      fireEvent.click(screen.getByRole("button", { name: "添加到我的站点" }));
      expect(uiStore.getState().isLoginPanelOpen).toBe(true);
      expect(uiStore.getState().resumePanelAfterAuth).toBe("category");
      expect(screen.queryByRole("dialog")).toBeNull();
      act(() => authStore.setState({ user: testUser }));
      await wait(0);
      const dialog = await dialogShown();
      expect(within(dialog).getByDisplayValue("figma.com")).toBeInTheDocument();
      expect(within(dialog).getByDisplayValue("https://www.figma.com/files")).toBeInTheDocument();
    });

    it("a panel mounted with a user already signed in takes the stash too", async () => {
      stashAddSitePrefill({ name: "Notion", url: "https://notion.so/", initialAction: "cloud" });
      await mount(testUser);
      const dialog = await dialogShown();
      expect(within(dialog).getByDisplayValue("Notion")).toBeInTheDocument();
    });
  });
});
