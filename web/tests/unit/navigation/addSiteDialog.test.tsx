import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { MotionGlobalConfig } from "framer-motion";
import { AddSiteDialog } from "@/navigation/AddSiteDialog";
import type { AddSitePrefill } from "@/navigation/addSitePrefill";
import { catalogToNodes } from "@/navigation/catalogToNodes";
import { applyNodes } from "@/navigation/categoryIndex";
import { navStore } from "@/navigation/navStore";
import { isModalOpen } from "@/shell/keyboard/modalCounter";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";
import { deferred, sampleCatalog } from "./catalogFixtures";

const saved = (name: string, duplicate: boolean | null = false) => ({
  item: { id: "n1", name, url: "", icon: "", description: "", category: null, auditStatus: null, auditRemark: null, createdAt: null },
  duplicate,
});

describe("add-site dialog", () => {
  beforeAll(() => void (MotionGlobalConfig.skipAnimations = true));
  afterAll(() => void (MotionGlobalConfig.skipAnimations = false));
  let bridge: FakeBridge;
  const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
  const calls = (cmd: string) => bridge.calls.filter((c) => c.cmd === cmd).map((c) => c.args);
  const field = (label: string) => screen.getByLabelText(label);
  const set = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
  const alertText = () => screen.getByRole("alert").textContent;

  beforeEach(() => {
    vi.useFakeTimers();
    resetStores(testUser);
    const { nodes } = catalogToNodes(sampleCatalog);
    navStore.setState(applyNodes(nodes, "catalog", false));
    bridge = installFakeBridge();
    bridge.on("check_website", { exact: null, similar: [], ownPending: null });
  });
  afterEach(() => {
    removeFakeBridge();
    vi.useRealTimers();
  });

  function mount(prefill: AddSitePrefill | null = null, extra: Partial<Parameters<typeof AddSiteDialog>[0]> = {}) {
    const props = { open: true, prefill, onClose: vi.fn(), onLocalAdded: vi.fn(), onOpenMySites: vi.fn(), ...extra };
    const view = render(<AddSiteDialog {...props} />);
    return { ...view, props };
  }
  const chooseCategories = (levels: string[]) => {
    const labels = ["一级分类", "二级分类", "三级分类"];
    levels.forEach((id, i) => fireEvent.change(field(labels[i]), { target: { value: id } }));
  };

  it.each([
    ["an empty name", { name: "  " }, "local", "请填写站点名称"],
    ["a 41-character name", { name: "名".repeat(41) }, "local", "名称最多 40 个字"],
    ["a local address", { url: "http://localhost:3000" }, "local", "请输入有效的网址（http/https，不能是本机地址）"],
    ["a private address", { url: "10.0.0.1" }, "local", "请输入有效的网址（http/https，不能是本机地址）"],
    ["a script address", { url: "javascript:alert(1)" }, "local", "请输入有效的网址（http/https，不能是本机地址）"],
    ["an address with a password", { url: "https://me:pw@example.com" }, "local", "请输入有效的网址（http/https，不能是本机地址）"],
    ["a 101-character description", { description: "字".repeat(101) }, "local", "简介最多 100 个字"],
    ["no level-3 category", {}, "cloud", "请选择到三级分类"],
    ["an empty name before a bad address", { name: "", url: "localhost" }, "cloud", "请填写站点名称"],
  ])("refuses %s and sends nothing", async (_, change, mode, text) => {
    mount({ name: "Figma", url: "https://figma.com/" });
    const values = { name: "Figma", url: "https://figma.com/", description: "", ...change };
    set("名称", values.name);
    set("网址", values.url);
    // The field stops typing at 100; a longer text still arrives by paste in other browsers.
    (field("简介") as HTMLTextAreaElement).removeAttribute("maxlength");
    set("简介", values.description);
    fireEvent.click(screen.getByRole("button", { name: mode === "local" ? "本地 · 只存到我的站点" : "云端 · 提交收录（需审核）" }));
    await wait(0);
    expect(alertText()).toBe(text);
    expect(calls("user_website_api")).toEqual([]);
  });

  it("a prefilled name of 40 emoji passes, counted in characters", async () => {
    bridge.on("user_website_api", saved(""));
    mount({ name: "😀".repeat(40), url: "figma.com" });
    expect(field("名称")).toHaveValue("😀".repeat(40));
    fireEvent.click(screen.getByRole("button", { name: "本地 · 只存到我的站点" }));
    await wait(0);
    expect(calls("user_website_api")[0].item).toEqual({ name: "😀".repeat(40), url: "https://figma.com/", description: "" });
  });

  it("checks a prefilled address 450 ms after opening, and a typed one once after the last edit", async () => {
    mount({ name: "A", url: "https://a.example.com" });
    await wait(449);
    expect(calls("check_website")).toEqual([]);
    await wait(1);
    expect(calls("check_website")).toEqual([{ url: "https://a.example.com/", keyword: null }]);
    for (const text of ["b", "b.", "b.example", "b.example.com"]) {
      set("网址", text);
      await wait(100);
    }
    await wait(450);
    expect(calls("check_website").slice(1)).toEqual([{ url: "https://b.example.com/", keyword: null }]);
    set("网址", "localhost");
    await wait(1000);
    expect(calls("check_website")).toHaveLength(2);
  });

  it("shows only the newest check, keeps the checking line through an older one, and hides the form on an exact match", async () => {
    const older = deferred<unknown>();
    const newer = deferred<unknown>();
    bridge.on("check_website", ({ url }: Record<string, unknown>) => (url === "https://old.example.com/" ? older.promise : newer.promise));
    mount();
    set("网址", "old.example.com");
    await wait(450);
    expect(screen.getByText("正在检查是否已收录…")).toBeInTheDocument();
    set("网址", "new.example.com");
    await wait(450);
    older.resolve({ exact: { id: "o", name: "旧站", url: "https://old.example.com/", category: null, description: null }, similar: [], ownPending: null });
    await wait(0);
    expect(screen.queryByText(/旧站/)).toBeNull();
    expect(screen.getByText("正在检查是否已收录…")).toBeInTheDocument();
    newer.resolve({ exact: { id: "n", name: "新站", url: "https://new.example.com/", category: null, description: "" }, similar: [], ownPending: null });
    await wait(0);
    expect(screen.queryByText("正在检查是否已收录…")).toBeNull();
    expect(screen.getByText("站内已收录：新站")).toBeInTheDocument();
    expect(screen.getByText("https://new.example.com/")).toBeInTheDocument();
    expect(screen.queryByLabelText("一级分类")).toBeNull();
    expect(screen.queryByRole("button", { name: "本地 · 只存到我的站点" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "打开" }));
    await wait(0);
    expect(calls("opener|open_url")).toEqual([{ url: "https://new.example.com/", with: undefined }]);
    expect(calls("upsert_website_recent")).toEqual([]);
  });

  it.each([
    [{ exact: null, similar: [], ownPending: { id: "p", name: "我的", url: "" } }, "你已提交「我的」，正在审核中，可先存到我的站点。", true],
    [{ exact: null, similar: ["一", "二", "三", "四"].map((name) => ({ id: name, name, url: "" })), ownPending: null }, "站内相似：一、二、三", false],
  ])("shows the check line %#", async (answer, line, submitDisabled) => {
    bridge.on("check_website", answer);
    mount({ name: "X", url: "x.example.com" });
    await wait(450);
    expect(screen.getByText(line)).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "云端 · 提交收录（需审核）" })).toHaveProperty("disabled", submitDisabled);
  });

  it("saves locally without a category when only two levels are chosen, and shows a duplicate", async () => {
    bridge.on("user_website_api", saved("Figma 官方", true));
    const { props } = mount({ name: " Figma ", url: "FIGMA.com" });
    chooseCategories(["dev", "dev__fe"]);
    set("简介", "  设计工具  ");
    fireEvent.click(screen.getByRole("button", { name: "本地 · 只存到我的站点" }));
    await wait(0);
    expect(calls("user_website_api")).toEqual([
      { action: "localAdd", item: { name: "Figma", url: "https://figma.com/", description: "设计工具" }, id: null },
    ]);
    expect(props.onLocalAdded).toHaveBeenCalledTimes(1);
    expect(screen.getByText("已在「我的站点」中")).toBeInTheDocument();
    expect(screen.getByText("「Figma 官方」已保存，登录后跨设备同步")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "查看我的站点" }));
    expect(props.onOpenMySites).toHaveBeenCalledTimes(1);
    expect(props.onClose).toHaveBeenCalledTimes(1);
  });

  it("submits with the level-3 category in member order and shows the review note", async () => {
    bridge.on("user_website_api", saved(""));
    const { props } = mount({ name: "Vite", url: "vite.dev", initialAction: "cloud" });
    expect(screen.getByRole("button", { name: "云端 · 提交收录（需审核）" })).toHaveClass("vantu-btn-primary");
    chooseCategories(["dev", "dev__fe", "dev__fe__build"]);
    fireEvent.click(screen.getByRole("button", { name: "云端 · 提交收录（需审核）" }));
    await wait(0);
    const item = calls("user_website_api")[0].item as Record<string, unknown>;
    expect(Object.keys(item)).toEqual(["name", "url", "category", "description"]);
    expect(item.category).toBe("dev__fe__build");
    expect(screen.getByText("已提交，等待审核")).toBeInTheDocument();
    expect(screen.getByText("「Vite」审核通过后会出现在公开站点库")).toBeInTheDocument();
    expect(props.onLocalAdded).not.toHaveBeenCalled();
  });

  it("choosing a level again clears the levels below it", () => {
    mount();
    expect(field("二级分类")).toBeDisabled();
    chooseCategories(["dev", "dev__fe", "dev__fe__ui"]);
    fireEvent.change(field("一级分类"), { target: { value: "art" } });
    expect(field("二级分类")).toHaveValue("");
    expect(field("三级分类")).toHaveValue("");
    expect(field("三级分类")).toBeDisabled();
    expect(within(field("二级分类")).getAllByRole("option").map((o) => o.textContent)).toEqual(["二级", "L2 paint"]);
  });

  it("a refused save keeps the form and words the code; busy blocks Escape", async () => {
    const answer = deferred<unknown>();
    bridge.on("user_website_api", () => answer.promise);
    const { props } = mount({ name: "A", url: "a.example.com" });
    fireEvent.click(screen.getByRole("button", { name: "本地 · 只存到我的站点" }));
    await wait(0);
    expect(screen.getByRole("button", { name: "保存中…" })).toBeDisabled();
    expect(field("名称")).toBeDisabled();
    fireEvent.keyDown(window, { key: "Escape" });
    expect(props.onClose).not.toHaveBeenCalled();
    answer.reject("[ALREADY_EXISTS] exists");
    await wait(0);
    expect(alertText()).toBe("站内已收录这个网站");
    expect(field("名称")).toHaveValue("A");
    fireEvent.keyDown(window, { key: "Escape" });
    expect(props.onClose).toHaveBeenCalledTimes(1);
  });

  it("counts as an open dialog while open, and says the categories are loading without level 3", () => {
    navStore.setState(navStore.getInitialState(), true);
    const { rerender, props } = mount();
    expect(isModalOpen()).toBe(true);
    expect(screen.getByText("分类数据还在加载：可先存到我的站点，稍后再提交收录。")).toBeInTheDocument();
    rerender(<AddSiteDialog {...props} open={false} />);
    expect(isModalOpen()).toBe(false);
  });
});
