import { renderHook } from "@testing-library/react";

describe("sounds", () => {
  const created: FakeAudio[] = [];
  class FakeAudio {
    volume = 1;
    preload = "";
    currentTime = 0;
    plays: number[] = [];
    refuse = false;
    constructor(public src: string) {
      created.push(this);
    }
    play() {
      this.plays.push(this.currentTime);
      return this.refuse ? Promise.reject(new DOMException("no gesture", "NotAllowedError")) : Promise.resolve();
    }
  }

  beforeEach(() => {
    created.length = 0;
    vi.resetModules();
    vi.stubGlobal("Audio", FakeAudio);
  });
  afterEach(() => vi.unstubAllGlobals());

  it("creates each sound once at half volume and restarts it from the beginning", async () => {
    const { playSound } = await import("@/shell/sounds");
    playSound("send");
    created[0].currentTime = 0.8;
    playSound("send");
    expect(created).toHaveLength(1);
    expect(created[0]).toMatchObject({ volume: 0.5, preload: "auto" });
    expect(created[0].src).toMatch(/send.*\.m4a$/);
    expect(created[0].plays).toEqual([0, 0]);
  });

  it("ignores a refused play", async () => {
    const { playSound } = await import("@/shell/sounds");
    playSound("error");
    created[0].refuse = true;
    expect(() => playSound("error")).not.toThrow();
  });

  it("preloads the sounds a while after the component mounts and plays through the answer", async () => {
    const { SOUND_PRELOAD_DELAY_MS, usePreloadedSounds } = await import("@/shell/sounds");
    vi.useFakeTimers();
    try {
      const { result } = renderHook(() => usePreloadedSounds());
      // Nothing yet: the panel's first content paints before the media stack starts.
      expect(created).toEqual([]);
      vi.advanceTimersByTime(SOUND_PRELOAD_DELAY_MS);
      expect(created.map((a) => a.src.replace(/.*\/([a-z]+)[^/]*$/, "$1")).sort()).toEqual(["error", "reply", "send", "wake"]);
      result.current("reply");
      expect(created.find((a) => a.src.includes("reply"))!.plays).toEqual([0]);
    } finally {
      vi.useRealTimers();
    }
  });

  it("plays at once before the preload, and an unmount before it creates nothing", async () => {
    const { SOUND_PRELOAD_DELAY_MS, usePreloadedSounds } = await import("@/shell/sounds");
    vi.useFakeTimers();
    try {
      const early = renderHook(() => usePreloadedSounds());
      early.result.current("send");
      expect(created.map((a) => a.plays)).toEqual([[0]]);
      early.unmount();
      vi.advanceTimersByTime(SOUND_PRELOAD_DELAY_MS);
      expect(created).toHaveLength(1);
    } finally {
      vi.useRealTimers();
    }
  });
});
