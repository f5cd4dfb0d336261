import { createEditionStore, loadEdition, type EditionStore } from "@/news/editionLoader";
import { sampleEdition } from "@/news/sampleEdition";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../fakeBridge";
import { edition, newsItem, newsList } from "./newsFixtures";

const TODAY = "2026-10-16";
const DATED = { limit: 80, editionDate: TODAY, edition: "morning", skipRelated: true };
const UNDATED = { limit: 80, skipRelated: true };
const liveList = newsList([newsItem("n1", { title: "实时新闻" })]);

const flags = (store: EditionStore) => {
  const { delayed, usingMock, fromLiveFeed, loadError, loading, refreshing } = store.getState();
  return { delayed, usingMock, fromLiveFeed, loadError, loading, refreshing };
};
const shown = { delayed: false, usingMock: false, fromLiveFeed: false, loadError: null, loading: false, refreshing: false };

/** A promise settled from outside, for overlapping loads. */
function deferred<T>() {
  let resolve!: (v: T) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

describe("loadEdition", () => {
  let bridge: FakeBridge;
  let store: EditionStore;
  beforeEach(() => {
    // Noon in Shanghai on the 16th.
    vi.useFakeTimers({ now: new Date("2026-10-16T04:00:00Z"), toFake: ["Date"] });
    bridge = installFakeBridge();
    store = createEditionStore();
  });
  afterEach(() => {
    removeFakeBridge();
    vi.useRealTimers();
  });

  const newsCalls = () => bridge.calls.filter((c) => c.cmd === "get_news").map((c) => c.args);

  it("shows the sample at once outside the desktop application, without a command", async () => {
    removeFakeBridge();
    const sent = vi.fn();
    document.documentElement.addEventListener("vantu-call", sent);
    await loadEdition(store, false);
    document.documentElement.removeEventListener("vantu-call", sent);
    expect(store.getState().edition).toBe(sampleEdition);
    expect(flags(store)).toEqual({ ...shown, usingMock: true });
    expect(sent).not.toHaveBeenCalled();
  });

  it.each([
    ["today", TODAY, true],
    ["yesterday", "2026-10-15", false],
  ])("shows a cloud edition dated %s as it came, with its delayed note", async (_name, date, delayed) => {
    const cloud = edition({ editionDate: date });
    bridge.on("get_newspaper_edition", { ok: true, edition: cloud, delayed, requestedDate: "" });
    await loadEdition(store, false);
    expect(store.getState().edition).toBe(cloud);
    expect(flags(store)).toEqual({ ...shown, delayed });
    expect(bridge.names()).toEqual(["get_newspaper_edition"]);
    expect(bridge.calls[0].args).toEqual({ editionDate: null });
  });

  it.each([
    ["the day before yesterday", "2026-10-14"],
    ["not a date", "latest"],
  ])("composes the live feed for a cloud edition dated %s", async (_name, date) => {
    bridge.on("get_newspaper_edition", { ok: true, edition: edition({ editionDate: date }), delayed: false });
    bridge.on("get_news", liveList);
    await loadEdition(store, false);
    expect(newsCalls()).toEqual([DATED]);
    expect(flags(store)).toEqual({ ...shown, fromLiveFeed: true });
    expect(store.getState().edition).toMatchObject({ editionDate: TODAY, status: "live-feed" });
    expect(store.getState().edition?.articles.map((a) => a.title)).toEqual(["实时新闻"]);
  });

  it("asks the undated feed after an empty dated one, and keeps the stale edition, late, when both are empty", async () => {
    const stale = edition({ editionDate: "2026-10-01" });
    bridge.on("get_newspaper_edition", { ok: true, edition: stale, delayed: false });
    bridge.on("get_news", (args: Record<string, unknown>) => (args.editionDate ? newsList([]) : liveList));
    await loadEdition(store, false);
    expect(newsCalls()).toEqual([DATED, UNDATED]);
    expect(flags(store)).toEqual({ ...shown, fromLiveFeed: true });

    bridge.calls.length = 0;
    bridge.on("get_news", newsList([]));
    await loadEdition(store, false);
    expect(newsCalls()).toEqual([DATED, UNDATED]);
    expect(store.getState().edition).toBe(stale);
    expect(flags(store)).toEqual({ ...shown, delayed: true });
  });

  it("makes no second feed request after a failed first one", async () => {
    const stale = edition({ editionDate: "2026-10-01" });
    bridge.on("get_newspaper_edition", { ok: true, edition: stale, delayed: false });
    bridge.fail("get_news", "云函数请求失败 (getNews): offline");
    await loadEdition(store, false);
    expect(newsCalls()).toEqual([DATED]);
    expect(store.getState().edition).toBe(stale);
    expect(flags(store)).toEqual({ ...shown, delayed: true });
  });

  it.each([
    ["the command fails", (b: FakeBridge) => b.fail("get_newspaper_edition", "云函数请求失败 (getNewspaperEdition): offline")],
    ["edition is null", (b: FakeBridge) => b.on("get_newspaper_edition", { ok: true, edition: null, delayed: false })],
    ["edition is not an object", (b: FakeBridge) => b.on("get_newspaper_edition", { ok: true, edition: "text" })],
    ["edition is a list", (b: FakeBridge) => b.on("get_newspaper_edition", { ok: true, edition: [] })],
  ])("when %s: the live feed, else the sample with 报纸暂时打不开, else on a refresh the edition on show", async (_name, arrange) => {
    arrange(bridge);
    bridge.on("get_news", liveList);
    await loadEdition(store, false);
    expect(flags(store)).toEqual({ ...shown, fromLiveFeed: true });

    bridge.fail("get_news", "云函数请求失败 (getNews): offline");
    const live = store.getState().edition;
    await loadEdition(store, true);
    expect(store.getState().edition).toBe(live);
    expect(flags(store)).toEqual({ ...shown, fromLiveFeed: true, loadError: "报纸暂时打不开" });

    const first = createEditionStore();
    await loadEdition(first, false);
    expect(first.getState().edition).toBe(sampleEdition);
    expect(flags(first)).toEqual({ ...shown, usingMock: true, loadError: "报纸暂时打不开" });
  });

  it("marks a refresh as refreshing and a first load as loading, clearing the last error", async () => {
    const answer = deferred<unknown>();
    bridge.on("get_newspaper_edition", () => answer.promise);
    void loadEdition(store, true); // nothing on show yet: a first load
    expect(flags(store)).toMatchObject({ loading: true, refreshing: false });

    store.setState({ edition: edition({ editionDate: TODAY }), loading: false, loadError: "old" });
    const refresh = loadEdition(store, true);
    expect(flags(store)).toMatchObject({ loading: false, refreshing: true, loadError: null });
    answer.resolve({ ok: true, edition: edition({ editionDate: TODAY }), delayed: false });
    await refresh;
    expect(flags(store)).toEqual(shown);
  });

  it("applies only the latest of overlapping loads, and an older one changes nothing when it ends", async () => {
    const slow = deferred<unknown>();
    const older = edition({ editionDate: TODAY, status: "older" });
    const newer = edition({ editionDate: TODAY, status: "newer" });
    bridge.on("get_newspaper_edition", () => slow.promise);
    const first = loadEdition(store, false);
    bridge.on("get_newspaper_edition", { ok: true, edition: newer, delayed: true });
    const second = loadEdition(store, true);
    await second;
    expect(store.getState().edition).toBe(newer);
    expect(store.getState().generation).toBe(2);

    store.setState({ refreshing: true }); // a flag the older load must not touch
    slow.resolve({ ok: true, edition: older, delayed: false });
    await first;
    expect(store.getState().edition).toBe(newer);
    expect(flags(store)).toEqual({ ...shown, delayed: true, refreshing: true });
  });
});
