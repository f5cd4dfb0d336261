import { act, render } from "@testing-library/react";
import {
  checkForUpdate,
  CHECK_INTERVAL_MS,
  dispatchUpdateResult,
  FIRST_CHECK_DELAY_MS,
  getAppVersion,
  runManualUpdateCheck,
  updateErrorMessage,
  updateStore,
  useUpdater,
  type UpdateState,
} from "@/update";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../fakeBridge";

/** A promise and its resolve function, to hold an answer back. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

function recordPhases(): string[] {
  const seen: string[] = [];
  updateStore.subscribe((s) => seen.push(s.phase));
  return seen;
}

const update030 = { rid: 7, currentVersion: "0.2.6", version: "0.3.0", date: "", body: "" };

describe("update checker", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    updateStore.setState(updateStore.getInitialState(), true);
    bridge = installFakeBridge();
    bridge.on("app|version", "0.2.6");
  });
  afterEach(() => removeFakeBridge());

  describe("updateErrorMessage", () => {
    it.each([
      ["network error: Couldn't resolve host name", "网络开小差了，稍后再试"],
      ["Failed to FETCH the feed", "网络开小差了，稍后再试"],
      ["Operation timed out after 30000 milliseconds", "网络开小差了，稍后再试"],
      ["Connection refused", "网络开小差了，稍后再试"],
      ["signature verification failed: the signature does not match the file", "更新包校验失败，已取消安装"],
      ["no update endpoint delivered a release document: HTTP 404; HTTP 404", "更新服务器暂时不可用，请稍后再试"],
      ["download failed: HTTP 403", "更新服务器暂时不可用，请稍后再试"],
      ["the update feed is not configured (placeholder endpoint or public key)", "更新地址尚未配置，请联系内测管理员"],
      ["install failed: Read-only file system", "更新失败，请稍后再试"],
      ["", "更新失败，请稍后再试"],
      // The first row that matches wins.
      ["network error after HTTP 404", "网络开小差了，稍后再试"],
      ["SIGNATURE of a 404 page", "更新包校验失败，已取消安装"],
    ])("%j → %s", (text, sentence) => {
      expect(updateErrorMessage(text)).toBe(sentence);
    });
  });

  describe("checkForUpdate", () => {
    it("finds nothing: checking, then up to date, with a message only when asked by hand", async () => {
      bridge.on("updater|check", null);
      const phases = recordPhases();
      const manual = await checkForUpdate(false);
      expect(phases).toEqual(["checking", "up_to_date"]);
      expect(manual).toEqual({ phase: "up_to_date", currentVersion: "0.2.6", availableVersion: null, message: "已是最新版本" });
      expect((await checkForUpdate(true)).message).toBeNull();
    });

    it("downloads, then installs a found update and ends ready", async () => {
      bridge.on("updater|check", update030);
      const states: UpdateState[] = [];
      updateStore.subscribe((s) => states.push(s));
      const final = await checkForUpdate(true);
      expect(states.map((s) => [s.phase, s.availableVersion])).toEqual([
        ["checking", null],
        ["downloading", "0.3.0"],
        ["installing", "0.3.0"],
        ["ready", "0.3.0"],
      ]);
      expect(final.message).toBe("新版本 0.3.0 已就绪，重启后生效");
      expect(bridge.calls.filter((c) => c.cmd.startsWith("updater|"))).toEqual([
        { cmd: "updater|check", args: {} },
        { cmd: "updater|download", args: { rid: 7 } },
        { cmd: "updater|install", args: { rid: 7 } },
      ]);
    });

    it("ends in error with the failure's wording and keeps the version it had found", async () => {
      bridge.on("updater|check", update030);
      bridge.fail("updater|download", "signature verification failed: the signature does not match the file");
      const final = await checkForUpdate(false);
      expect(final).toMatchObject({ phase: "error", availableVersion: "0.3.0", message: "更新包校验失败，已取消安装" });
      expect(bridge.names()).not.toContain("updater|install");

      bridge.fail("updater|check", "no update endpoint delivered a release document: HTTP 404; HTTP 404");
      expect(await checkForUpdate(false)).toMatchObject({
        phase: "error",
        availableVersion: "0.3.0",
        message: "更新服务器暂时不可用，请稍后再试",
      });
    });

    it("runs one check at a time: requests meanwhile share its result", async () => {
      const answer = deferred<unknown>();
      bridge.on("updater|check", () => answer.promise);
      const first = checkForUpdate(true);
      const second = checkForUpdate(false);
      await act(async () => answer.resolve(null));
      const [a, b] = await Promise.all([first, second]);
      expect(a).toBe(b);
      expect(bridge.names().filter((n) => n === "updater|check")).toHaveLength(1);
      // The joined manual request has no message of its own: the dispatch words it.
      const sink = vi.fn();
      dispatchUpdateResult(b, sink);
      expect(sink).toHaveBeenCalledWith("已是最新版本");
      // Once it is over, the next request checks again.
      await checkForUpdate(false);
      expect(bridge.names().filter((n) => n === "updater|check")).toHaveLength(2);
    });

    it("in a plain browser says it cannot check, silently for the automatic check", async () => {
      removeFakeBridge();
      expect(await checkForUpdate(false)).toMatchObject({
        phase: "up_to_date",
        message: "当前为网页预览，无法检查桌面更新",
      });
      expect((await checkForUpdate(true)).message).toBeNull();
      expect(bridge.calls).toEqual([]);
      expect(await getAppVersion()).toBe("0.0.0-web");
    });

    it("takes the version from the shell, or 未知 when it cannot say", async () => {
      bridge.fail("app|version", "app|version not allowed");
      bridge.on("updater|check", null);
      expect((await checkForUpdate(true)).currentVersion).toBe("未知");
    });
  });

  describe("result dispatch", () => {
    const base: UpdateState = { phase: "idle", currentVersion: "0.2.6", availableVersion: null, message: null };

    it("raises the banner for a ready update and sends everything else to the sink", () => {
      const sink = vi.fn();
      const banner = vi.fn();
      window.addEventListener("vantu-update-ready", banner);
      dispatchUpdateResult({ ...base, phase: "ready", availableVersion: "0.3.0", message: "x" }, sink);
      window.removeEventListener("vantu-update-ready", banner);
      expect((banner.mock.calls[0][0] as CustomEvent).detail).toEqual({ version: "0.3.0" });
      expect(sink).not.toHaveBeenCalled();

      dispatchUpdateResult({ ...base, phase: "up_to_date", message: "已是最新版本" }, sink);
      dispatchUpdateResult({ ...base, phase: "error", message: "网络开小差了，稍后再试" }, sink);
      expect(sink.mock.calls).toEqual([["已是最新版本"], ["网络开小差了，稍后再试"]]);
    });

    it("a manual check ends in its toast", async () => {
      bridge.fail("updater|check", "network error: Connection refused");
      const sink = vi.fn();
      await runManualUpdateCheck(sink);
      expect(sink).toHaveBeenCalledWith("网络开小差了，稍后再试");
    });
  });

  describe("useUpdater", () => {
    beforeEach(() => vi.useFakeTimers());
    afterEach(() => vi.useRealTimers());

    function Probe({ onReady, onError }: { onReady: (s: UpdateState) => void; onError: (s: UpdateState) => void }) {
      const state = useUpdater(onReady, onError);
      return <output data-testid="state">{`${state.phase} ${state.currentVersion}`}</output>;
    }
    const checks = () => bridge.names().filter((n) => n === "updater|check").length;

    it("checks 20 s after mount and every 8 hours, reporting ready and errors, and stops on unmount", async () => {
      const onReady = vi.fn();
      const onError = vi.fn();
      bridge.on("updater|check", null);
      const view = render(<Probe onReady={onReady} onError={onError} />);
      await act(() => vi.advanceTimersByTimeAsync(0));
      expect(view.getByTestId("state").textContent).toBe("idle 0.2.6");

      await act(() => vi.advanceTimersByTimeAsync(FIRST_CHECK_DELAY_MS - 1));
      expect(checks()).toBe(0);
      await act(() => vi.advanceTimersByTimeAsync(1));
      expect(checks()).toBe(1);
      expect(view.getByTestId("state").textContent).toBe("up_to_date 0.2.6");
      expect(onReady).not.toHaveBeenCalled();
      expect(onError).not.toHaveBeenCalled();

      bridge.fail("updater|check", "network error: Connection refused");
      await act(() => vi.advanceTimersByTimeAsync(CHECK_INTERVAL_MS));
      expect(checks()).toBe(2);
      expect(onError).toHaveBeenCalledWith(expect.objectContaining({ phase: "error", message: "网络开小差了，稍后再试" }));

      bridge.on("updater|check", update030);
      await act(() => vi.advanceTimersByTimeAsync(CHECK_INTERVAL_MS));
      expect(onReady).toHaveBeenCalledWith(expect.objectContaining({ phase: "ready", availableVersion: "0.3.0" }));

      view.unmount();
      await act(() => vi.advanceTimersByTimeAsync(CHECK_INTERVAL_MS * 2));
      expect(checks()).toBe(3);
    });
  });
});
