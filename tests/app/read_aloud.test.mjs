// Reading an explanation aloud in the real executable under Xvfb: prepared audio and the
// synthesis service on a TLS fake, and a fake player on PATH that records what it plays.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import path from "node:path";
import { editionOf, newsCloud, todayInShanghai } from "./cloud_news.mjs";
import { startFakeCloud } from "./fake_cloud.mjs";
import { appFixture } from "./fixture.mjs";
import { tempDir, waitFor } from "./harness.mjs";
import { SYNTHESIS_PATH as SYNTHESIS, alive, installFakePlayer, startTlsFake, synthesisEnv } from "./speech_fakes.mjs";

const PANEL = 'section[aria-label="Vantu 日报"]';
const SPOKEN = "发生了什么。云端解读：发生的事\n前因背景。云端解读：来龙去脉\n可能怎样。云端解读：接下来";
const md5 = (text) => createHash("md5").update(text, "utf8").digest("hex");

describe("reading an explanation aloud", () => {
  const app = appFixture();
  let x;
  let cloud;
  let audio;
  let bar;
  let cache;
  let players;
  const served = Buffer.from("ID3-served-audio-bytes");
  const synthesized = Buffer.from("ID3-synthesized");

  app.setUp(async () => {
    x = await app.display();
    const work = tempDir("vantu-tts-app-");
    cache = path.join(work, "cache");
    const fakePlayer = app.own(installFakePlayer(work));
    players = fakePlayer.players;
    audio = await app.fake(startTlsFake(work, {
      "/audio/t1.mp3": () => ({ body: served }),
      "/audio/slow.mp3": () => ({ body: served, delay: 1500 }),
      [SYNTHESIS]: () => ({ type: "application/json", body: JSON.stringify({ output: { audio: { data: synthesized.toString("base64") } } }) }),
    }));
    const base = `http://127.0.0.1:${audio.port}`;
    const edition = editionOf(todayInShanghai());
    const tts = { t1: [`${base}/audio/t1.mp3`, "ab12cd"], head: [`${base}/audio/missing.mp3`, null], v1: [`${base}/audio/slow.mp3`, null] };
    for (const article of edition.articles) {
      if (tts[article.id]) [article.ttsUrl, article.ttsTextHash] = tts[article.id];
    }
    cloud = await app.fake(startFakeCloud({ functions: newsCloud({ edition }).functions }));

    bar = app.bar({
      env: {
        ...cloud.env,
        ...synthesisEnv(audio),
        PATH: `${fakePlayer.bin}:${process.env.PATH}`,
        VANTU_TTS_CACHE_DIR: cache,
        VANTU_CA_FILE: audio.ca,
      },
    });
    await bar.ready();
  });

  const button = (label) => bar.element(`${PANEL} button`, (e) => e.text === label);
  const clickButton = (label) => bar.clickOn(`${PANEL} button`, (e) => e.text === label);
  const openExplanation = async (readLabel) => {
    await bar.clickOn(`${PANEL} button`, (e) => e.label === readLabel);
    await bar.element('button[aria-label="返回列表"]');
    await clickButton("AI 解读");
    await button("听解读");
  };
  const backToList = async () => {
    await bar.clickOn('button[aria-label="返回列表"]');
    await bar.element('section[aria-label="头条"]');
  };
  const playerCount = (n) => waitFor(() => players().length === n, { what: () => `${n} players; started ${JSON.stringify(players())}` });

  test("听解读 plays the prepared audio from a cache file holding the served bytes", async () => {
    await bar.clickOn('[data-component="NAV-001"] button', (e) => e.label === "今日消息");
    await bar.element(PANEL);
    // The cloud's edition has replaced whatever showed while it loaded.
    await waitFor(async () => (await bar.query(PANEL)).some((e) => e.text.includes("Vantu 日报 · 全员同一期")), {
      what: "the cloud edition",
    });
    // Tall enough that the articles and the reader's buttons lie inside the window.
    const win = await bar.window();
    execFileSync("xdotool", ["windowsize", "--sync", win, "466", "700"], { env: { ...process.env, DISPLAY: x.display } });
    await waitFor(() => x.geometry(win).height >= 700, { what: "the taller window" });
    await openExplanation("阅读：浏览器默认拦截跟踪");
    await clickButton("听解读");
    await playerCount(1);
    const [player] = players();
    const file = path.join(cache, "cache_ab12cd.mp3");
    assert.deepEqual(player.args, ["--no-interactive", "-q", file]);
    assert.deepEqual(readFileSync(file), served);
    assert.ok(alive(player.pid));
    // The request went over HTTPS although the address said http://.
    assert.equal(audio.requests.filter((r) => r.path === "/audio/t1.mp3").length, 1);
    await button("听解读");
    x.screenshot("read-aloud-1-playing.png");
  });

  test("with the prepared audio at 404 the synthesis service gets the spoken text", async () => {
    await backToList();
    await openExplanation("阅读：云端头条：芯片新品发布");
    await clickButton("听解读");
    await playerCount(2);
    const request = audio.requests.find((r) => r.path === SYNTHESIS);
    assert.equal(request.headers.authorization, "Bearer sk-app-test");
    assert.equal(JSON.parse(request.body).input.text, SPOKEN);
    const file = path.join(cache, `cache_${md5(SPOKEN)}.mp3`);
    assert.deepEqual(players()[1].args.at(-1), file);
    assert.deepEqual(readFileSync(file), synthesized);
    // One player at a time: the first was replaced.
    await waitFor(() => !alive(players()[0].pid), { what: "the first player ended" });
    assert.ok(alive(players()[1].pid));
  });

  test("停止 during a download ends the playing speech and nothing plays afterwards", async () => {
    await backToList();
    await openExplanation("阅读：一家机器人公司完成融资");
    await clickButton("听解读");
    await button("停止");
    await clickButton("停止");
    await button("听解读");
    await waitFor(() => !alive(players()[1].pid), { what: "the playing speech stopped" });
    await bar.waitForLines("[tts] speak_url 下载后已取消，跳过播放");
    assert.equal(players().length, 2);
    assert.deepEqual(cloud.problems, []);
  });

  test("switching to the chat panel stops the speech", async () => {
    await clickButton("听解读");
    await playerCount(3);
    const third = players()[2];
    assert.ok(alive(third.pid));
    assert.equal(audio.requests.filter((r) => r.path === "/audio/slow.mp3").length, 1, "played from the cache");
    await bar.clickOn('button[aria-label="与我对话"][data-component="ICO-CHAT"]');
    await waitFor(() => !alive(third.pid), { what: "the player killed on leaving the news panel" });
  });
});
