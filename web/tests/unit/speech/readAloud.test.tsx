import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { ViewArticle } from "@/news/editionLayout";
import { ExplanationBlock } from "@/news/ExplanationBlock";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../fakeBridge";

const explanation = { what: "甲事", why: "", soWhatNext: "丙果" };
const spoken = "发生了什么。甲事\n可能怎样。丙果";

function article(fields: Partial<ViewArticle> = {}): ViewArticle {
  return {
    key: "a1",
    newsItemId: "n1",
    section: "headline",
    tier: "lead",
    title: "标题",
    summary: "",
    body: "",
    source: "",
    url: "https://news.example.com/n1",
    explanation,
    ttsUrl: null,
    ttsTextHash: null,
    ...fields,
  };
}

/** A command that stays pending until the test settles it. */
function deferred() {
  let resolve!: (value: unknown) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

function openBlock(item: ViewArticle) {
  render(<ExplanationBlock article={item} />);
  fireEvent.click(screen.getByRole("button", { name: "AI 解读" }));
}

describe("read-aloud control", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    bridge = installFakeBridge();
  });
  afterEach(removeFakeBridge);

  it("plays the prepared audio and shows 停止 only while the command is pending", async () => {
    const pending = deferred();
    bridge.on("speak_url", () => pending.promise);
    openBlock(article({ ttsUrl: " https://cdn.example.com/a.mp3 ", ttsTextHash: "ab12" }));
    fireEvent.click(screen.getByRole("button", { name: "听解读" }));
    expect(screen.getByRole("button", { name: "停止" })).toBeTruthy();
    await act(async () => pending.resolve(null));
    await screen.findByRole("button", { name: "听解读" });
    expect(bridge.calls).toEqual([{ cmd: "speak_url", args: { url: "https://cdn.example.com/a.mp3", textHash: "ab12" } }]);
  });

  it("falls back once to synthesis of the spoken text, then says 语音暂时不可用", async () => {
    bridge.fail("speak_url", "云端音频不可用 (404 Not Found)");
    const synthesis = deferred();
    bridge.on("speak_cached", () => synthesis.promise);
    openBlock(article({ ttsUrl: "https://cdn.example.com/a.mp3" }));
    fireEvent.click(screen.getByRole("button", { name: "听解读" }));
    await waitFor(() => expect(bridge.names()).toEqual(["speak_url", "speak_cached"]));
    expect(bridge.calls[1].args).toEqual({ text: spoken });
    expect(screen.getByRole("button", { name: "停止" })).toBeTruthy();
    await act(async () => synthesis.reject("未配置 DASHSCOPE_API_KEY"));
    await screen.findByText("语音暂时不可用");
    expect(screen.queryByText(/DASHSCOPE/)).toBeNull();
    expect(screen.getByRole("button", { name: "听解读" })).toBeTruthy();
  });

  it("without prepared audio synthesizes directly and shows 语音暂时不可用 after both tries", async () => {
    bridge.fail("speak_cached", "未配置 DASHSCOPE_API_KEY");
    openBlock(article());
    fireEvent.click(screen.getByRole("button", { name: "听解读" }));
    await screen.findByText("语音暂时不可用");
    expect(bridge.names()).toEqual(["speak_cached", "speak_cached"]);
  });

  it("停止 mid-read stops at once and no fallback follows", async () => {
    const download = deferred();
    bridge.on("speak_url", () => download.promise);
    openBlock(article({ ttsUrl: "https://cdn.example.com/a.mp3" }));
    fireEvent.click(screen.getByRole("button", { name: "听解读" }));
    fireEvent.click(screen.getByRole("button", { name: "停止" }));
    expect(screen.getByRole("button", { name: "听解读" })).toBeTruthy();
    await act(async () => download.reject("朗读已取消"));
    expect(bridge.names()).toEqual(["speak_url", "stop_speaking"]);
    expect(screen.queryByText("语音暂时不可用")).toBeNull();
  });

  it("a blank explanation starts nothing", () => {
    openBlock(article({ explanation: { what: "", why: "", soWhatNext: "" } }));
    fireEvent.click(screen.getByRole("button", { name: "听解读" }));
    expect(bridge.calls).toEqual([]);
    expect(screen.getByRole("button", { name: "听解读" })).toBeTruthy();
  });
});
