import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { MotionGlobalConfig } from "framer-motion";
import { FAVOURITES_KEY } from "@/tools/catalog";
import { ToolsPanel } from "@/tools";
import { productSiteUrl } from "@/shell/productSite";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";
import { installFakeClipboard, removeFakeClipboard, type FakeClipboard } from "./fakeClipboard";
import "./probeTool";
import { siteCatalog } from "./siteCatalogFixture";

const site = vi.hoisted(() => ({ catalog: null as unknown }));
vi.mock("@/tools/panel/siteCatalog", () => ({ useSiteCatalog: () => site.catalog }));

// A few tools answer with a probe that shows its input; "ratio" throws while rendering.
vi.mock("@/tools/registry/toolRegistry", async (importOriginal) => {
  const real = await importOriginal<typeof import("@/tools/registry/toolRegistry")>();
  const probe = () => import("./probeTool");
  return {
    ...real,
    toolRegistry: {
      ...real.toolRegistry,
      json: probe,
      percent: probe,
      "word-count": probe,
      ratio: () => import("./probeTool").then((m) => ({ default: m.BrokenTool })),
    },
  };
});

MotionGlobalConfig.skipAnimations = true;
// The first render pulls in the icon set and the motion library: slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });
// jsdom lays nothing out; the list scrolls its highlighted row into view.
Element.prototype.scrollIntoView ??= () => {};

let bridge: FakeBridge;
let clipboard: FakeClipboard;
// Each test starts far from the last, so usage-log entries of earlier tests never throttle it.
let clock = Date.parse("2026-11-02T09:00:00Z");

beforeEach(() => {
  vi.useFakeTimers();
  clock += 3_600_000;
  vi.setSystemTime(clock);
  localStorage.clear();
  site.catalog = null;
  bridge = installFakeBridge();
  resetStores(testUser);
  clipboard = installFakeClipboard();
  // The shell's clipboard is the system one, which the fake clipboard stands for here.
  bridge.on("clipboard|read_text", () => navigator.clipboard.readText());
});

afterEach(() => {
  vi.useRealTimers();
  removeFakeBridge();
  removeFakeClipboard();
});

/** Lets timers run and promises (clipboard answers, lazy tools) settle. */
async function advance(ms = 0) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

const logged = (action: string) =>
  bridge.calls.filter((c) => c.cmd === "log_user_action" && c.args.action === action).map((c) => c.args.target);

const rowNames = (container: HTMLElement | Document = document) =>
  Array.from(container.querySelectorAll("[data-tool-id]")).map((row) => row.getAttribute("data-tool-id"));

function openRow(name: string) {
  fireEvent.click(screen.getByRole("button", { name: new RegExp(`^${name}`) }));
}

const probeInput = () => screen.getByRole("status", { name: "工具输入" });

describe("tools panel: listing and search", () => {
  it("lists groups, the sub-groups of the selected group and its tools in catalogue order", async () => {
    render(<ToolsPanel />);
    const groups = screen.getByRole("navigation", { name: "工具分类" });
    expect(within(groups).getAllByRole("button").map((b) => b.textContent)).toEqual([
      "计算与换算", "文本与字符", "图片与颜色", "时间与日期", "编码与加密", "生成与随机", "网络与开发", "文档与格式",
    ]);
    expect(within(groups).getByRole("button", { name: "计算与换算" })).toHaveAttribute("aria-current", "true");
    const subGroups = screen.getByRole("navigation", { name: "工具方向" });
    expect(within(subGroups).getAllByRole("button").map((b) => b.textContent)).toEqual(["单位与比例", "财务计算", "健康计算", "四则运算", "科学计算"]);
    expect(rowNames()).toEqual(["unit-convert", "percent", "data-size", "ratio", "angle", "cooking"]);

    fireEvent.click(within(groups).getByRole("button", { name: "文档与格式" }));
    await advance();
    expect(within(subGroups).getByRole("button", { name: "文档转换" })).toHaveAttribute("aria-current", "true");
    expect(rowNames()).toEqual(["table-markdown", "html-md", "csv-md", "image-pdf"]);
    fireEvent.click(within(subGroups).getByRole("button", { name: "PDF 工具" }));
    await advance();
    expect(rowNames()).toHaveLength(9);
  });

  it("searches names, descriptions, slugs and aliases, and says when nothing matches", async () => {
    render(<ToolsPanel />);
    const search = screen.getByRole("searchbox", { name: "搜索工具" });
    fireEvent.change(search, { target: { value: "长度" } });
    expect(rowNames()).toEqual(["unit-convert"]);
    expect(screen.queryByRole("navigation", { name: "工具分类" })).toBeNull();
    fireEvent.change(search, { target: { value: "没有这种工具" } });
    expect(screen.getByText("没有叫这个名字的工具，换个词试试")).toBeInTheDocument();
    fireEvent.change(search, { target: { value: "   " } });
    expect(rowNames()).toEqual(["unit-convert", "percent", "data-size", "ratio", "angle", "cooking"]);
  });

  it("logs a search 400 ms after the text last changed, once, trimmed", async () => {
    render(<ToolsPanel />);
    const search = screen.getByRole("searchbox", { name: "搜索工具" });
    fireEvent.change(search, { target: { value: "j" } });
    await advance(300);
    fireEvent.change(search, { target: { value: " json " } });
    await advance(399);
    expect(logged("search")).toEqual([]);
    await advance(1);
    expect(logged("search")).toEqual(["json"]);
    fireEvent.change(search, { target: { value: "" } });
    await advance(1000);
    expect(logged("search")).toEqual(["json"]);
  });

  it("puts the focus in the search box once the list shows, and opens the highlighted row with Enter", async () => {
    render(<ToolsPanel />);
    const search = screen.getByRole("searchbox", { name: "搜索工具" });
    await advance(40);
    expect(search).toHaveFocus();
    fireEvent.keyDown(search, { key: "ArrowDown" });
    await advance();
    expect(document.querySelector('[data-kb-active="true"] [data-tool-id]')).toHaveAttribute("data-tool-id", "percent");
    fireEvent.keyDown(search, { key: "Enter" });
    await advance();
    expect(screen.getByRole("heading", { name: "百分比计算" })).toBeInTheDocument();
  });

  it("marks and unmarks favourites, and keeps the star changing when storage refuses writes", async () => {
    localStorage.setItem(FAVOURITES_KEY, JSON.stringify(["some-site-entry"]));
    render(<ToolsPanel />);
    const row = () => document.querySelector('[data-tool-id="unit-convert"]') as HTMLElement;
    fireEvent.click(within(row()).getByRole("button", { name: "收藏" }));
    expect(JSON.parse(localStorage.getItem(FAVOURITES_KEY)!)).toEqual(["some-site-entry", "unit-convert"]);
    expect(within(row()).getByRole("button", { name: "取消收藏" })).toHaveAttribute("aria-pressed", "true");

    const setItem = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    try {
      fireEvent.click(within(row()).getByRole("button", { name: "取消收藏" }));
      expect(within(row()).getByRole("button", { name: "收藏" })).toBeInTheDocument();
      fireEvent.click(within(row()).getByRole("button", { name: "收藏" }));
      expect(within(row()).getByRole("button", { name: "取消收藏" })).toBeInTheDocument();
    } finally {
      setItem.mockRestore();
    }
    expect(JSON.parse(localStorage.getItem(FAVOURITES_KEY)!)).toEqual(["some-site-entry", "unit-convert"]);
  });

  it("reads malformed favourites as none", () => {
    localStorage.setItem(FAVOURITES_KEY, "{oops");
    render(<ToolsPanel />);
    expect(screen.queryByRole("button", { name: "取消收藏" })).toBeNull();
  });
});

describe("tools panel: site catalogue", () => {
  beforeEach(() => {
    site.catalog = siteCatalog;
  });

  it("lists the site's groups and entries; an empty items list falls back to the local catalogue", async () => {
    const { unmount } = render(<ToolsPanel />);
    const groups = screen.getByRole("navigation", { name: "工具分类" });
    expect(within(groups).getAllByRole("button").map((b) => b.textContent)).toEqual(["开发", "在线"]);
    expect(rowNames()).toEqual(["json", "bmi"]);
    unmount();
    site.catalog = { ...siteCatalog, tools: { ...siteCatalog.tools, items: [] } };
    render(<ToolsPanel />);
    expect(rowNames()).toEqual(["unit-convert", "percent", "data-size", "ratio", "angle", "cooking"]);
  });

  it("opens the local tool of a mapped entry, and the product website for a relative link", async () => {
    render(<ToolsPanel />);
    openRow("在线 BMI");
    await advance();
    expect(logged("tool_use")).toEqual(["bmi"]);
    const opened = bridge.calls.filter((c) => c.cmd === "opener|open_url").map((c) => c.args.url);
    expect(opened).toEqual([`${productSiteUrl.replace(/\/$/, "")}/tools/bmi`]);

    openRow("JSON 工具");
    await advance();
    clipboard.reads[0].resolve("{}");
    await advance();
    expect(screen.getByRole("heading", { name: "JSON 格式化" })).toBeInTheDocument();
    expect(probeInput()).toHaveTextContent("{}");
    expect(logged("tool_use")).toEqual(["bmi", "json"]);
  });

  it("opens absolute links as they are and does nothing for an entry without tool or link", async () => {
    render(<ToolsPanel />);
    fireEvent.click(within(screen.getByRole("navigation", { name: "工具分类" })).getByRole("button", { name: "在线" }));
    await advance();
    openRow("图片压缩站");
    openRow("空条目");
    await advance();
    expect(bridge.calls.filter((c) => c.cmd === "opener|open_url").map((c) => c.args.url)).toEqual(["https://tiny.example/"]);
    expect(logged("tool_use")).toEqual(["tinypng"]);
    expect(screen.getByRole("navigation", { name: "工具分类" })).toBeInTheDocument();
  });

  it("a mapped entry marked as favourite shows as favourite in the local list too", () => {
    const { unmount } = render(<ToolsPanel />);
    fireEvent.click(within(document.querySelector('[data-tool-id="json"]') as HTMLElement).getByRole("button", { name: "收藏" }));
    unmount();
    site.catalog = null;
    render(<ToolsPanel />);
    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "格式化、压缩" } });
    const row = document.querySelector('[data-tool-id="json"]') as HTMLElement;
    expect(within(row).getByRole("button", { name: "取消收藏" })).toBeInTheDocument();
  });
});

describe("tools panel: opening a tool with the clipboard prefill", () => {
  async function openJson() {
    render(<ToolsPanel />);
    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "json" } });
    openRow("JSON 格式化");
    await advance();
  }

  it("starts the tool with a JSON text as read, untrimmed, embedded", async () => {
    await openJson();
    expect(screen.queryByTestId("probe")).toBeNull();
    clipboard.reads[0].resolve('  {"a": 1}\n');
    await advance();
    expect(screen.getByTestId("probe")).toHaveAttribute("data-layout", "embedded");
    expect(probeInput().textContent).toBe('  {"a": 1}\n');
    expect(logged("tool_use")).toEqual(["json"]);
    expect(screen.getByRole("region", { name: "效率工具" })).toBeInTheDocument();
  });

  it("starts the tool empty when the clipboard holds prose", async () => {
    await openJson();
    clipboard.reads[0].resolve("今天天气不错");
    await advance();
    expect(probeInput().textContent).toBe("");
  });

  it("ignores a clipboard answer that arrives after 返回列表, also in the next opening", async () => {
    await openJson();
    fireEvent.click(screen.getByRole("button", { name: "返回列表" }));
    expect(screen.getByRole("searchbox")).toHaveValue("json");
    expect(rowNames()).toContain("json");

    openRow("JSON 格式化");
    await advance();
    clipboard.reads[0].resolve('{"late": true}');
    await advance();
    expect(screen.queryByTestId("probe")).toBeNull();
    clipboard.reads[1].resolve("plain words");
    await advance();
    expect(probeInput().textContent).toBe("");
  });

  it("shows the tool after 280 ms when the clipboard does not answer, and a later answer changes nothing", async () => {
    await openJson();
    await advance(279);
    expect(screen.queryByTestId("probe")).toBeNull();
    await advance(1);
    expect(probeInput().textContent).toBe("");
    clipboard.reads[0].resolve('{"a":1}');
    await advance();
    expect(probeInput().textContent).toBe("");
  });

  it("shows the tool at once, empty, when the clipboard refuses to read", async () => {
    await openJson();
    clipboard.reads[0].reject(new DOMException("denied", "NotAllowedError"));
    await advance();
    expect(probeInput().textContent).toBe("");
  });

  it("shows the tool at once, empty, without any clipboard", async () => {
    removeFakeClipboard();
    await openJson();
    expect(probeInput().textContent).toBe("");
  });

  it("keeps the panel when a tool fails, and the list comes back", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    render(<ToolsPanel />);
    openRow("比例分配");
    await advance();
    clipboard.reads[0].resolve("");
    await advance();
    expect(screen.getByRole("alert")).toHaveTextContent("这个工具出错了");
    expect(screen.getByRole("heading", { name: "比例分配" })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "返回列表" }));
    expect(rowNames()).toContain("ratio");
    error.mockRestore();
  });
});
