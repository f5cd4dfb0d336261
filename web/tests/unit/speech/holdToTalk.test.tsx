import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import type { Mock } from "vitest";
import { useState } from "react";
import { authStore } from "@/auth/authStore";
import { HoldToTalk } from "@/speech/HoldToTalk";
import { startVoiceInput, stopVoiceInput } from "@/speech/voiceCommands";
import { installFakeBridge, removeFakeBridge, resetStores, type FakeBridge } from "../fakeBridge";

// A promise the test settles by hand, so every state in between can be looked at.
function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

// The chat panel's side: it owns `recording` and sends the text it is given.
function Composer({ disabled = false, onText }: { disabled?: boolean; onText: (text: string) => void }) {
  const [recording, setRecording] = useState(false);
  return (
    <>
      <textarea aria-label="输入" disabled={recording} placeholder={recording ? "正在聆听..." : "说决策、目标或忙闲…教练会直接挑战"} />
      <HoldToTalk disabled={disabled} recording={recording} onRecordingChange={setRecording} onText={onText} />
    </>
  );
}

const talkButton = () => screen.getByRole("button", { name: "按住说话" });
const flush = () => act(async () => {});

describe("voice commands", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    bridge = installFakeBridge();
  });
  afterEach(removeFakeBridge);

  it("start discards the null answer and stop answers the text; failures reject with the command's text", async () => {
    bridge.on("start_voice_input", null);
    bridge.on("stop_voice_input", " 你好 ");
    await expect(startVoiceInput()).resolves.toBeUndefined();
    await expect(stopVoiceInput()).resolves.toBe(" 你好 ");
    expect(bridge.calls).toEqual([
      { cmd: "start_voice_input", args: {} },
      { cmd: "stop_voice_input", args: {} },
    ]);
    bridge.fail("start_voice_input", "未找到默认麦克风设备");
    bridge.fail("stop_voice_input", "录音为空，请说话后再试");
    await expect(startVoiceInput()).rejects.toBe("未找到默认麦克风设备");
    await expect(stopVoiceInput()).rejects.toBe("录音为空，请说话后再试");
  });
});

describe("hold to talk", () => {
  let bridge: FakeBridge;
  let onText: Mock<(text: string) => void>;
  beforeEach(() => {
    bridge = installFakeBridge();
    resetStores();
    onText = vi.fn<(text: string) => void>();
  });
  afterEach(removeFakeBridge);

  it("records while held and sends the trimmed text after the release", async () => {
    const stop = deferred<string>();
    bridge.on("stop_voice_input", () => stop.promise);
    render(<Composer onText={onText} />);
    expect(talkButton()).toHaveAttribute("aria-pressed", "false");
    expect(screen.getByLabelText("输入")).toHaveAttribute("placeholder", "说决策、目标或忙闲…教练会直接挑战");

    const pressAllowed = fireEvent.mouseDown(talkButton(), { button: 0 });
    expect(pressAllowed).toBe(false); // no focus move, no text selection
    expect(talkButton()).toHaveAttribute("aria-pressed", "true");
    expect(talkButton().className).toContain("text-vantu-error");
    expect(screen.getByLabelText("输入")).toBeDisabled();
    expect(screen.getByLabelText("输入")).toHaveAttribute("placeholder", "正在聆听...");

    fireEvent.mouseUp(talkButton(), { button: 0 });
    // Idle again at once, while the recording is being recognised.
    expect(talkButton()).toHaveAttribute("aria-pressed", "false");
    expect(bridge.names()).toEqual(["start_voice_input", "stop_voice_input"]);
    expect(onText).not.toHaveBeenCalled();
    await act(async () => stop.resolve("  打开工具 \n"));
    expect(onText).toHaveBeenCalledExactlyOnceWith("打开工具");
  });

  it("takes only the primary button, one hold at a time, and opens no context menu", async () => {
    render(<Composer onText={onText} />);
    fireEvent.mouseDown(talkButton(), { button: 2 });
    fireEvent.mouseDown(talkButton(), { button: 1 });
    expect(fireEvent.contextMenu(talkButton())).toBe(false);
    expect(bridge.calls).toEqual([]);
    expect(talkButton()).toHaveAttribute("aria-pressed", "false");

    fireEvent.mouseDown(talkButton(), { button: 0 });
    fireEvent.mouseDown(talkButton(), { button: 0 });
    expect(bridge.names()).toEqual(["start_voice_input"]);
    await flush();
  });

  it("leaving the button ends the hold like a release, and the later release does nothing more", async () => {
    bridge.on("stop_voice_input", "好的");
    render(<Composer onText={onText} />);
    fireEvent.mouseDown(talkButton(), { button: 0 });
    fireEvent.mouseLeave(talkButton());
    expect(talkButton()).toHaveAttribute("aria-pressed", "false");
    fireEvent.mouseUp(talkButton(), { button: 0 });
    fireEvent.mouseUp(document.body, { button: 0 });
    expect(bridge.names()).toEqual(["start_voice_input", "stop_voice_input"]);
    await waitFor(() => expect(onText).toHaveBeenCalledExactlyOnceWith("好的"));
  });

  it("fails silently: a refused start returns to idle, a failed or blank recognition sends nothing", async () => {
    bridge.fail("start_voice_input", "未找到默认麦克风设备");
    render(<Composer onText={onText} />);
    fireEvent.mouseDown(talkButton(), { button: 0 });
    expect(talkButton()).toHaveAttribute("aria-pressed", "true");
    await waitFor(() => expect(talkButton()).toHaveAttribute("aria-pressed", "false"));
    fireEvent.mouseUp(talkButton(), { button: 0 });
    expect(bridge.names()).toEqual(["start_voice_input"]);

    bridge.on("start_voice_input", null);
    for (const answer of [() => Promise.reject("录音为空，请说话后再试"), () => " \n\t "]) {
      bridge.on("stop_voice_input", answer);
      fireEvent.mouseDown(talkButton(), { button: 0 });
      fireEvent.mouseUp(talkButton(), { button: 0 });
      await flush();
    }
    expect(bridge.names()).toEqual([
      "start_voice_input",
      "start_voice_input",
      "stop_voice_input",
      "start_voice_input",
      "stop_voice_input",
    ]);
    expect(onText).not.toHaveBeenCalled();
    expect(authStore.getState().authToast).toBeNull();
    expect(talkButton()).toHaveAttribute("aria-pressed", "false");
  });

  it("a start refused after its release leaves a newer hold alone", async () => {
    const firstStart = deferred<null>();
    bridge.on("start_voice_input", () => firstStart.promise);
    render(<Composer onText={onText} />);
    fireEvent.mouseDown(talkButton(), { button: 0 });
    fireEvent.mouseUp(talkButton(), { button: 0 });
    bridge.on("start_voice_input", null);
    fireEvent.mouseDown(talkButton(), { button: 0 });
    await act(async () => firstStart.reject("已在录音中"));
    expect(talkButton()).toHaveAttribute("aria-pressed", "true");
    fireEvent.mouseUp(talkButton(), { button: 0 });
    expect(bridge.names()).toEqual(["start_voice_input", "stop_voice_input", "start_voice_input", "stop_voice_input"]);
  });

  it("while a reply is pending the button is disabled and a press starts nothing", () => {
    render(<Composer disabled onText={onText} />);
    expect(talkButton()).toBeDisabled();
    fireEvent.mouseDown(talkButton(), { button: 0 });
    expect(bridge.calls).toEqual([]);
  });

  it("stops a held recording when the panel goes away and drops its text", async () => {
    const stop = deferred<string>();
    bridge.on("stop_voice_input", () => stop.promise);
    const { unmount } = render(<Composer onText={onText} />);
    fireEvent.mouseDown(talkButton(), { button: 0 });
    unmount();
    expect(bridge.names()).toEqual(["start_voice_input", "stop_voice_input"]);
    await act(async () => stop.resolve("还在说"));
    expect(onText).not.toHaveBeenCalled();

    // Unmounting while idle sends nothing.
    const again = render(<Composer onText={onText} />);
    again.unmount();
    expect(bridge.calls).toHaveLength(2);
  });
});
