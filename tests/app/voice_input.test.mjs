// Voice input in the running bar: a HOME whose .asoundrc makes ALSA's default device a `plug`
// over a `file` PCM of known samples (no sound card, no sound server), a recognition service on
// 127.0.0.1 over TLS with a certificate the test makes. The chat panel's talk button is held with
// the real pointer (xdotool); the bar's own bridge also calls the two commands directly. Without
// the .asoundrc there is no microphone.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { createHash, createHmac } from "node:crypto";
import { mkdirSync, readdirSync } from "node:fs";
import path from "node:path";
import { appFixture } from "./fixture.mjs";
import { tempDir, waitFor } from "./harness.mjs";
import {
  RECOGNITION_SECRET_ID as SECRET_ID,
  RECOGNITION_SECRET_KEY as SECRET_KEY,
  startFakeRecognition,
  writeSoundConfig,
} from "./speech_fakes.mjs";

const BAR_BUTTON = '[data-component="NAV-001"] button';
const CHAT_PANEL = 'section[aria-label="教练对话"]';
const TALK = 'button[aria-label="按住说话"]';
const TOOLS_PANEL = '[data-component="PNL-TOOLS"]';

/** The Authorization the service expects for a request, computed here from what arrived. */
function expectedAuthorization(host, timestamp, body) {
  const sha = (data) => createHash("sha256").update(data).digest("hex");
  const date = new Date(Number(timestamp) * 1000).toISOString().slice(0, 10);
  const signed = "content-type;host;x-tc-action";
  const headers = `content-type:application/json; charset=utf-8\nhost:${host}\nx-tc-action:sentencerecognition\n`;
  const canonical = ["POST", "/", "", headers, signed, sha(body)].join("\n");
  const scope = `${date}/asr/tc3_request`;
  const toSign = ["TC3-HMAC-SHA256", timestamp, scope, sha(canonical)].join("\n");
  let key = Buffer.from(`TC3${SECRET_KEY}`);
  for (const part of [date, "asr", "tc3_request"]) key = createHmac("sha256", key).update(part).digest();
  const signature = createHmac("sha256", key).update(toSign).digest("hex");
  return `TC3-HMAC-SHA256 Credential=${SECRET_ID}/${scope}, SignedHeaders=${signed}, Signature=${signature}`;
}

describe("voice input in the running bar", () => {
  const app = appFixture();
  let x;
  let recognition;
  let singletonDir;

  app.setUp(async () => {
    x = await app.display();
    singletonDir = tempDir();
    recognition = await app.fake(startFakeRecognition(tempDir("vantu-asr-"), " 打开工具 "));
  });

  /** A bar of this test alone, with or without a microphone. */
  async function startBar({ microphone }) {
    const home = tempDir("vantu-home-");
    const recordings = path.join(home, "recordings");
    mkdirSync(recordings);
    if (microphone) writeSoundConfig(home);
    const bar = app.bar({ singletonDir, home, env: { ...recognition.env, TMPDIR: recordings }, scope: "test" });
    await bar.ready();
    return { bar, recordings };
  }

  /** Opens the chat panel from the bar. */
  async function openChat(bar) {
    await bar.clickOn(BAR_BUTTON, (e) => e.label === "与我对话");
    await bar.element(CHAT_PANEL);
  }

  test("holding the talk button records, and the recognised text acts as typed: the tools panel opens", async () => {
    const before = recognition.requests.length;
    const { bar, recordings } = await startBar({ microphone: true });
    await openChat(bar);
    await bar.holdOn(TALK, undefined, async () => {
      await bar.element(`${TALK}[aria-pressed="true"]`);
      await bar.element('[data-vantu-chat-composer="panel"][placeholder="正在聆听..."]');
      await bar.waitForLines("[voice/audio] 开始录音 sample_rate=44100 channels=2 format=F32");
      x.screenshot("voice-1-recording.png");
    });
    await bar.element(`${TALK}[aria-pressed="false"]`);
    await bar.element(TOOLS_PANEL, () => true, { timeout: 60000 });
    assert.equal(recognition.requests.length, before + 1);
    assert.equal(bar.matching("[voice] stop_voice_input CALLED").length, 1);
    assert.deepEqual(readdirSync(recordings), []);
    x.screenshot("voice-2-tools-opened.png");
  });

  test("without a microphone a hold returns to idle with no message, and both failure lines are logged", async () => {
    const before = recognition.requests.length;
    const { bar, recordings } = await startBar({ microphone: false });
    await openChat(bar);
    const spoken = bar.matching("[test-hook] live ").length;
    await bar.holdOn(TALK, undefined, async () => {
      await bar.waitForLines("[voice] opening input device FAILED: 未找到默认麦克风设备");
      await bar.waitForLines("[voice] opening input device FAILED (worker): 未找到默认麦克风设备");
      // Idle again while the button is still held.
      await bar.element(`${TALK}[aria-pressed="false"]`);
    });
    await bar.element('[data-vantu-chat-composer="panel"][placeholder="说决策、目标或忙闲…教练会直接挑战"]');
    // The release found no hold to end: nothing was stopped, sent or shown.
    assert.equal(bar.matching("[voice] stop_voice_input CALLED").length, 0);
    assert.equal(bar.matching("[test-hook] live ").length, spoken);
    assert.equal(recognition.requests.length, before);
    assert.deepEqual(readdirSync(recordings), []);
  });

  test("a recording through PortAudio is sent as a signed 16 kHz mono WAV file and its text comes back", async () => {
    const before = recognition.requests.length;
    const { bar, recordings } = await startBar({ microphone: true });
    // The null device has no clock: its first block may not have come when the stop does.
    const stopped = await waitFor(async () => {
      assert.deepEqual(await bar.call("start_voice_input"), { ok: true, value: null });
      const answer = await bar.call("stop_voice_input");
      if (!answer.ok) assert.equal(answer.error, "录音为空，请说话后再试");
      return answer.ok ? answer : null;
    }, { timeout: 60000, what: "a recording with samples" });
    assert.deepEqual(stopped, { ok: true, value: "打开工具" });
    assert.deepEqual(readdirSync(recordings), []);

    assert.equal(recognition.requests.length, before + 1);
    const request = recognition.requests[before];
    assert.equal(request.method, "POST");
    assert.equal(request.url, "/");
    const names = request.rawHeaders.filter((_, i) => i % 2 === 0);
    // The HTTP client sends Host first, as HTTP/1.1 asks of it; the others keep their order.
    const ours = ["Host", "Content-Type", "X-TC-Action", "X-TC-Version", "X-TC-Timestamp", "Authorization"];
    assert.deepEqual(names.filter((n) => ours.includes(n)), ours);
    assert.equal(request.headers.host, recognition.host);
    assert.equal(request.headers["x-tc-action"], "SentenceRecognition");
    assert.equal(request.headers.authorization, expectedAuthorization(recognition.host, request.headers["x-tc-timestamp"], request.body));

    const body = JSON.parse(request.body.toString("utf8"));
    assert.deepEqual(Object.keys(body), ["Data", "DataLen", "EngSerViceType", "ProjectId", "SourceType", "SubServiceType", "VoiceFormat"]);
    const wav = Buffer.from(body.Data, "base64");
    assert.equal(body.DataLen, wav.length);
    assert.equal(wav.toString("latin1", 0, 4), "RIFF");
    assert.equal(wav.readUInt16LE(22), 1);      // mono
    assert.equal(wav.readUInt32LE(24), 16000);  // 16 kHz
    assert.equal(wav.readUInt16LE(34), 16);
    assert.equal(wav.readUInt32LE(40), wav.length - 44);
    // The first frames mixed to mono are 2000, -3000, 0, 32767: output 0 is 2000 and output 1
    // lies 0.75625 of the way from 0 to 32767.
    assert.deepEqual([wav.readInt16LE(44), wav.readInt16LE(46)], [2000, 24780]);
    assert.ok(bar.lines.includes("[voice/audio] 开始录音 sample_rate=44100 channels=2 format=F32"));
    assert.ok(bar.lines.some((l) => l.startsWith("[voice/asr] 识别成功 request_id=Some(\"req-voice\") text=打开工具")));
    assert.ok(!bar.lines.some((l) => l.includes(SECRET_KEY)));
  });

  test("without a microphone the start is refused with both failure lines and nothing is sent", async () => {
    const before = recognition.requests.length;
    const { bar, recordings } = await startBar({ microphone: false });
    assert.deepEqual(await bar.call("start_voice_input"), { ok: false, error: "未找到默认麦克风设备" });
    assert.deepEqual(await bar.call("stop_voice_input"), { ok: false, error: "当前未在录音" });
    assert.ok(bar.lines.includes("[voice] opening input device FAILED: 未找到默认麦克风设备"));
    assert.ok(bar.lines.includes("[voice] opening input device FAILED (worker): 未找到默认麦克风设备"));
    assert.deepEqual(readdirSync(recordings), []);
    assert.equal(recognition.requests.length, before);
  });
});
