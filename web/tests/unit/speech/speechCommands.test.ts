import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { explanationSpeechText } from "@/speech/explanationSpeechText";
import { speakText, speakUrl, stopSpeaking } from "@/speech";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../fakeBridge";

describe("speech wrappers", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    bridge = installFakeBridge();
  });
  afterEach(removeFakeBridge);

  it("send trimmed arguments and a null hash when none is left", async () => {
    await speakText("  读这段  ");
    await speakUrl(" https://cdn.example.com/a.mp3 ", "  ");
    await speakUrl("https://cdn.example.com/b.mp3", " ab12 ");
    await speakUrl("https://cdn.example.com/c.mp3");
    await stopSpeaking();
    expect(bridge.calls).toEqual([
      { cmd: "speak_cached", args: { text: "读这段" } },
      { cmd: "speak_url", args: { url: "https://cdn.example.com/a.mp3", textHash: null } },
      { cmd: "speak_url", args: { url: "https://cdn.example.com/b.mp3", textHash: "ab12" } },
      { cmd: "speak_url", args: { url: "https://cdn.example.com/c.mp3", textHash: null } },
      { cmd: "stop_speaking", args: {} },
    ]);
  });

  it.each([
    ["blank text", () => speakText("  \n "), "朗读内容为空"],
    ["no text", () => speakText(null), "朗读内容为空"],
    ["blank address", () => speakUrl(" ", "ab"), "云端音频地址为空"],
  ])("refuse %s before invoking", async (_name, call, message) => {
    await expect(call()).rejects.toThrow(new Error(message));
    expect(bridge.calls).toEqual([]);
  });

  it("pass the command's error string through", async () => {
    bridge.fail("speak_cached", "未配置 DASHSCOPE_API_KEY");
    await expect(speakText("x")).rejects.toBe("未配置 DASHSCOPE_API_KEY");
  });
});

describe("explanationSpeechText", () => {
  it.each([
    [{ what: "甲", why: "乙", soWhatNext: "丙" }, "发生了什么。甲\n前因背景。乙\n可能怎样。丙"],
    [{ what: "甲", why: "", soWhatNext: "丙" }, "发生了什么。甲\n可能怎样。丙"],
    [{ what: "", why: "", soWhatNext: "" }, ""],
  ])("speaks the non-empty parts in order", (explanation, spoken) => {
    expect(explanationSpeechText(explanation)).toBe(spoken);
  });
});
