// One user's day with the real bar, every panel in turn, as a person works it: the pointer and
// the keyboard through xdotool, one bar on a fresh HOME. Around it: a fake cloud holding every
// cloud function the bar calls, the REST gateway's two tables and the product website's
// catalogue, the authentication service, a real Secret Service, a stand-in browser, a fake
// player on PATH, a microphone made of an .asoundrc, and the speech services over TLS. Each step
// checks what the user sees and what the services received, and the page's console reports no
// error all the way. The steps save pictures of the bar and each panel into build/test-results,
// in the light and then (the desktop switched to its dark variant) the dark colour scheme.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { coachFunctions } from "./cloud_coach.mjs";
import { calendarArea, closeCalendar, markedDay, middleOnScreen, pixels } from "./calendar_picker.mjs";
import { chatFunctions, replyTo } from "./cloud_chat.mjs";
import { memoCloudState, memoFunctions } from "./cloud_memo.mjs";
import { navCloud, startNavRest } from "./cloud_nav.mjs";
import { editionOf, newsCloud, todayInShanghai } from "./cloud_news.mjs";
import { startFakeAuth } from "./fake_auth.mjs";
import { startFakeCloud } from "./fake_cloud.mjs";
import { demand, hasExactKeys } from "./fake_http.mjs";
import { appFixture } from "./fixture.mjs";
import { tempDir, waitFor, xtool } from "./harness.mjs";
import { startProductSite } from "./product_site.mjs";
import { secretServiceMissing } from "./secret_service.mjs";
import { ACCOUNT_BUTTON, signInThroughPanel, signOutThroughMenu } from "./sign_in_panel.mjs";
import {
  SYNTHESIS_PATH,
  alive,
  installFakePlayer,
  startFakeRecognition,
  startTlsFake,
  synthesisEnv,
  writeSoundConfig,
} from "./speech_fakes.mjs";
import { installStandInBrowser } from "./stand_in_browser.mjs";

// A window manager that holds no keys: the bar's own Alt+Space is free, as on most desktops.
const noKeys = path.join(path.dirname(fileURLToPath(import.meta.url)), "fixtures", "openbox-no-keys.xml");
const EMAIL = "ada@example.com";
const UID = "user-ada";
const CODE = "123456";
const SPOKEN_TEXT = "今天先做哪一件";

const BAR = { width: 466, height: 76 };
const LOGIN = { width: 466, height: 418 };
// The narrow panels open at 466 × 548; the wide ones at 1080 × 760, which this 800-pixel screen
// brings down to 90 % of its height.
const NARROW = { width: 466, height: 548 };
const WIDE = { width: 1080, height: 720 };

const MEMO_BUTTON = 'button[aria-label^="正事"]';
const NOTEBOOK = 'section[aria-label="笔记本"]';
const NAV_BUTTON = 'button[aria-label="网站导航"]';
const NAV_PANEL = 'section[aria-label="网站导航"]';
const NEWS_PANEL = 'section[aria-label="Vantu 日报"]';
const CHAT_PANEL = 'section[aria-label="教练对话"]';
const TOOLS_BUTTON = 'button[aria-label="常用工具"]';
const BAR_CHAT_INPUT = 'input[aria-label="与我对话，输入后回车发送"]';
const TALK = 'button[aria-label="按住说话"]';
const BAR_BUTTON = '[data-component="NAV-001"] button';

const pad2 = (n) => String(n).padStart(2, "0");
const localToday = () => {
  const d = new Date();
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
};

/** The usage log: each entry as the bar sends it, kept in `entries`. */
function usageLog() {
  const entries = [];
  const logUserAction = (payload) => {
    demand(hasExactKeys(payload, ["uid", "action", "target", "metadata"]), `payload ${JSON.stringify(payload)}`);
    demand(payload.uid && typeof payload.action === "string" && payload.action, `payload ${JSON.stringify(payload)}`);
    demand(payload.metadata && typeof payload.metadata === "object", `metadata ${JSON.stringify(payload.metadata)}`);
    entries.push(payload);
    return {};
  };
  return { entries, functions: { logUserAction } };
}

/** The cloud functions of every feature in one fake cloud; answers their states beside it. */
async function startWholeCloud(app, { userOf, edition }) {
  const memo = memoCloudState();
  const nav = navCloud({ userOf });
  const news = newsCloud({ edition });
  const usage = usageLog();
  const cloud = await app.fake(
    startFakeCloud({
      profiles: { [UID]: { email: EMAIL, selectedOccupations: ["developer"] } },
      functions: {
        ...memoFunctions({ state: memo }),
        ...nav.functions,
        ...chatFunctions(),
        ...news.functions,
        ...coachFunctions(),
        ...usage.functions,
      },
    }),
  );
  return { cloud, memo, nav, news, usage };
}

describe("a day with the bar", { skip: secretServiceMissing() ?? false }, () => {
  const app = appFixture();
  let x;
  let auth;
  let whole;
  let cloud;
  let rest;
  let site;
  let audio;
  let recognition;
  let keyring;
  let player;
  let home;
  let env;
  let opened;
  let bar;
  let barWindow;
  let work;
  let singletonDir;
  const bars = [];
  const served = Buffer.from("ID3-served-audio-bytes");
  // The prepared audio of two articles, each held back until the test opens its gate.
  const gate = () => {
    let open;
    const opened = new Promise((resolve) => (open = resolve));
    return { opened, open };
  };
  const downloads = { t1: gate(), v1: gate() };

  app.setUp(async () => {
    x = await app.display({ openboxConfig: noKeys });
    // A desktop with a compositor over a plain background: the pictures show the bar's rounded
    // corners and shadow as users see them.
    xtool(x.display, "xsetroot", ["-solid", "#c9ced6"]);
    app.client("xcompmgr");

    work = tempDir("vantu-journey-");
    singletonDir = tempDir();
    mkdirSync(path.join(work, "tts"));
    mkdirSync(path.join(work, "asr"));
    audio = await app.fake(
      startTlsFake(path.join(work, "tts"), {
        "/audio/t1.mp3": () => ({ body: served, until: downloads.t1.opened }),
        "/audio/v1.mp3": () => ({ body: served, until: downloads.v1.opened }),
        [SYNTHESIS_PATH]: () => ({ type: "application/json", body: JSON.stringify({ output: { audio: { data: served.toString("base64") } } }) }),
      }),
    );
    // Held downloads go out before the service stops.
    app.own(() => (downloads.t1.open(), downloads.v1.open()));
    recognition = await app.fake(startFakeRecognition(path.join(work, "asr"), SPOKEN_TEXT));
    // Both speech services' certificates are trusted through one file.
    const trusted = path.join(work, "trusted.pem");
    writeFileSync(trusted, readFileSync(audio.ca, "utf8") + readFileSync(recognition.ca, "utf8"));

    const edition = editionOf(todayInShanghai());
    for (const article of edition.articles) {
      if (article.id === "t1") [article.ttsUrl, article.ttsTextHash] = [`http://127.0.0.1:${audio.port}/audio/t1.mp3`, "ab12cd"];
      if (article.id === "v1") article.ttsUrl = `http://127.0.0.1:${audio.port}/audio/v1.mp3`;
    }

    auth = await app.fake(startFakeAuth({ users: [{ email: EMAIL, sub: UID }], code: CODE }));
    whole = await startWholeCloud(app, { userOf: (token) => auth.issued.find((i) => i.access_token === token)?.sub ?? null, edition });
    cloud = whole.cloud;
    rest = await app.fake(startNavRest(whole.nav.restRoute));
    site = await app.fake(startProductSite());

    home = tempDir("vantu-home-");
    opened = installStandInBrowser(home);
    writeSoundConfig(home);
    const recordings = path.join(home, "recordings");
    mkdirSync(recordings);
    player = app.own(installFakePlayer(work));
    keyring = await app.keyring({ home });
    env = {
      ...auth.env,
      ...cloud.env,
      ...rest.env,
      ...site.env,
      ...keyring.env,
      ...synthesisEnv(audio),
      ...recognition.env,
      VANTU_CA_FILE: trusted,
      VANTU_TTS_CACHE_DIR: path.join(work, "tts-cache"),
      PATH: `${player.bin}:${process.env.PATH}`,
      TMPDIR: recordings,
    };
    await start();
  });

  /** Starts the bar on the journey's HOME (with `extra` in its environment) and waits until it shows. */
  async function start(extra = {}) {
    bar = app.bar({ singletonDir, home, env: { ...env, ...extra } });
    bars.push(bar);
    await bar.ready();
    barWindow = await bar.window();
  }

  const waitForSize = (size) => bar.waitForSize(size);

  /** Waits until the elements of `selector` show `text` among them. */
  const shows = (selector, text) => bar.element(selector, (e) => e.text.includes(text));

  /**
   * Clicks the element of `selector` whose accessible label (else text) is `name`, scrolled into
   * the window first: the lower rows of a panel lie below the window's bottom.
   */
  async function press(selector, name) {
    await waitFor(() => bar.probe("rect", { selector, text: name }), { what: `${selector} "${name}"` });
    await bar.clickOn(selector, (e) => (e.label ?? e.text) === name);
  }

  /**
   * A picture of the window alone, named after the scheme and what it shows, once no toast and
   * no tooltip covers it: the pointer moves off the window first, unless it is `held` down.
   */
  async function picture(scheme, what, { held = false } = {}) {
    if (!held) xtool(x.display, "xdotool", ["mousemove", "1270", "790"]);
    await waitFor(async () => (await bar.query('.vantu-toast, [role="tooltip"]')).length === 0, {
      what: "no toast or tooltip over the window",
    });
    return x.screenshot(`journey-${scheme}-${what}.png`, { window: barWindow });
  }

  /** Closes the open panel with Escape and waits for the bar alone. */
  async function closePanel() {
    x.key("Escape");
    await waitForSize(BAR);
  }

  /** Every service took every request, and the page's console has reported no error so far. */
  const noProblems = () => {
    assert.deepEqual(cloud.problems, []);
    assert.deepEqual(auth.problems, []);
    assert.deepEqual(rest.problems, []);
    assert.deepEqual(bars.flatMap((b) => b.pageErrors()), []);
  };

  test("signing in through the panel", async () => {
    await waitForSize(BAR);
    await bar.element(ACCOUNT_BUTTON, (e) => e.label === "登录");
    await picture("light", "bar-signed-out");
    await bar.clickOn(ACCOUNT_BUTTON, (e) => e.label === "登录");
    await bar.clickOn('[role="menuitem"]', (e) => e.text === "点击登录");
    await waitForSize(LOGIN);
    await bar.element('input[aria-label="邮箱"]', (e) => e.focused);
    await picture("light", "sign-in");
    x.key("Escape");
    await waitForSize(BAR);

    await signInThroughPanel(bar, x, { email: EMAIL, code: CODE });
    await waitForSize(BAR);
    await cloud.waitForCall("getUserProfile", (p) => p.uid === UID);
    await cloud.waitForCall("getBookmarks", (p) => p.uid === UID);
    assert.equal(JSON.parse(keyring.lookup({ service: "vantudesk", account: "auth-session" })).uid, UID);
    await picture("light", "bar");
    noProblems();
  });

  test("a to-do due today goes to the cloud and shows on the bar's badge", async () => {
    await bar.clickOn(MEMO_BUTTON, (e) => e.label === "正事");
    await bar.element(NOTEBOOK);
    await waitForSize(NARROW);
    await bar.element("textarea[data-vantu-first-field]", (e) => e.focused);
    x.type("pay rent");
    await bar.element("textarea[data-vantu-first-field]", (e) => e.value === "pay rent");
    // The calendar button beside the due date opens a calendar with today marked; a click on it
    // chooses today.
    const today = localToday();
    const dateField = 'input[aria-label="到期日"]';
    const field = await bar.element(dateField);
    const { area, onScreen } = calendarArea(x.geometry(barWindow), field);
    const beforeCalendar = pixels(x.screenshot("journey-before-calendar.png"), area);
    const calendarDay = () => markedDay(x.screenshot("journey-date-picker.png"), beforeCalendar, area, onScreen);
    await bar.clickOn('button[aria-label="打开日历"]');
    const day = await waitFor(calendarDay, { what: "the calendar with today marked" });
    x.click(day.x, day.y);
    await bar.element(dateField, (e) => e.value === today);
    // Back to the text, once the calendar is closed, and Enter saves.
    const composer = "textarea[data-vantu-first-field]";
    await closeCalendar(x, middleOnScreen(x.geometry(barWindow), await bar.element(composer)), calendarDay);
    await bar.clickOn(composer);
    await bar.element(composer, (e) => e.focused);
    x.key("Return");

    const created = await cloud.waitForCall("createMemo", (p) => p.content === "pay rent");
    assert.deepEqual(created, { uid: UID, content: "pay rent", intentType: "todo", dueDate: today });
    await bar.element('textarea[aria-label="待办内容"]', (e) => e.value === "pay rent");
    await bar.element(MEMO_BUTTON, (e) => e.label === "正事，1 条待办到期");
    await waitFor(async () => !(await bar.query("span")).some((e) => e.text === "·待同步"), { what: "nothing left to send" });
    await picture("light", "memo-todos");
    noProblems();
  });

  test("a note written on a new page is saved to the cloud", async () => {
    await bar.clickOn('button[role="tab"]', (e) => e.text === "记事");
    await bar.element('button[role="tab"][aria-selected="true"]', (e) => e.text === "记事");
    await bar.clickOn("button", (e) => e.text === "新建");
    await bar.element('textarea[aria-label="记事正文"]', (e) => e.focused && e.value === "新记事");
    // The new page's text is selected: typing replaces it.
    x.type("ideas for the weekend");
    await bar.element('textarea[aria-label="记事正文"]', (e) => e.value === "ideas for the weekend");
    await waitFor(() => whole.memo.memos.some((m) => m.content === "ideas for the weekend" && !m.isTodo), {
      what: () => `the note in the cloud; it holds ${JSON.stringify(whole.memo.memos.map((m) => m.content))}`,
    });
    assert.deepEqual(cloud.calls("createMemo").at(-1), { uid: UID, content: "新记事", intentType: "note" });
    await bar.element('nav[aria-label="记事插页"] button', (e) => e.text.startsWith("ideas for the weekend"));
    await picture("light", "memo-notes");
    noProblems();
  });

  test("the time tab takes a countdown", async () => {
    await bar.clickOn('button[role="tab"]', (e) => e.text === "时间");
    await bar.element('button[role="tab"][aria-selected="true"]', (e) => e.text === "时间");
    await bar.clickOn("button", (e) => e.text === "添加提醒事件");
    const title = 'input[placeholder="名称，如 季度报税"]';
    await bar.clickOn(title);
    await bar.element(title, (e) => e.focused);
    x.type("tax return");
    await bar.element(title, (e) => e.value === "tax return");
    x.key("Return");
    const today = localToday();
    const created = await cloud.waitForCall("manageCountdowns", (p) => p.action === "create");
    assert.deepEqual(created, {
      action: "create", uid: UID, title: "tax return", targetDate: today, category: "personal", recurrence: "once", rule: { date: today }, notes: "",
    });
    await bar.element('li[aria-label="tax return"]', (e) => e.text.includes("就是今天") && !e.text.includes("·待同步"));
    await picture("light", "time-tab");
    await closePanel();
    noProblems();
  });

  test("the directory: a search, a bookmark, and the site opened in the browser", async () => {
    await bar.clickOn(NAV_BUTTON);
    await bar.element(NAV_PANEL);
    await waitForSize(WIDE);
    await bar.element('nav[aria-label="职能"] button', (e) => e.text === "研发");
    assert.deepEqual(site.requests, [{ path: "/catalog.json", origin: "vantu://localhost" }]);
    await picture("light", "directory");

    await bar.clickOn('input[aria-label="搜索网站"]');
    await bar.element('input[aria-label="搜索网站"]', (e) => e.focused);
    x.type("React");
    const tile = '[data-site-url="https://react.example.com/"]';
    // The search's own list, React alone: until the search has run, the category view's tile
    // stands elsewhere.
    let listed = [];
    await waitFor(
      async () => {
        listed = (await bar.query("[data-site-url]")).map((e) => e.text);
        return listed.length === 1 && listed[0].includes("React") && (await bar.query('nav[aria-label="职能"]')).length === 0;
      },
      { what: () => `React alone in the search's list; it lists ${JSON.stringify(listed)}` },
    );
    await bar.clickOn(`${tile} button[aria-label="加入个人常用"]`);
    await bar.element(`${tile} button[aria-label="移出个人常用"]`);
    const website = { websiteId: "react", url: "https://react.example.com/", name: "React", icon: "", category: "dev__fe__ui", occupations: [] };
    assert.deepEqual(await cloud.waitForCall("toggleBookmark"), { uid: UID, website });
    assert.deepEqual(whole.nav.bookmarks.get(UID).map((b) => b.url), [website.url]);
    await picture("light", "directory-search");

    await bar.clickOn(`${tile} button`, (e) => e.label === null && e.text.includes("React"));
    assert.deepEqual(await cloud.waitForCall("upsertWebsiteRecent"), { uid: UID, website });
    await waitFor(() => opened().includes(website.url), { what: () => `the browser given the address; it got ${JSON.stringify(opened())}` });
    assert.deepEqual(opened(), [website.url]);
    await waitFor(() => whole.usage.entries.some((e) => e.action === "open_website" && e.target === "react"), {
      what: "the opened site in the usage log",
    });

    // The bookmark is among the user's own sites.
    await bar.clickOn("button", (e) => e.text === "个人常用");
    await shows('section[aria-label="个人常用"]', "React");
    await closePanel();
    noProblems();
  });

  test("the day's edition, an article, its explanation read aloud and stopped", async () => {
    await bar.clickOn(BAR_BUTTON, (e) => e.label === "今日消息");
    await bar.element(NEWS_PANEL);
    await waitForSize(NARROW);
    await shows(NEWS_PANEL, "Vantu 日报 · 全员同一期");
    await shows(NEWS_PANEL, "云端头条：芯片新品发布");
    assert.deepEqual(cloud.calls("getNewspaperEdition").at(-1), {});
    await picture("light", "news");

    await press(`${NEWS_PANEL} button`, "阅读：浏览器默认拦截跟踪");
    await bar.element('button[aria-label="返回列表"]');
    await shows(NEWS_PANEL, "这是全文的第二段");
    assert.deepEqual(cloud.calls("getNewsDetail"), [{ id: "news-t1" }]);
    await press(`${NEWS_PANEL} button`, "AI 解读");
    await shows(NEWS_PANEL, "云端解读：接下来");
    assert.equal(cloud.calls("explainNews").at(-1).id, "news-t1");
    // The prepared audio comes when the test lets it: meanwhile the button offers "停止".
    await press(`${NEWS_PANEL} button`, "听解读");
    await bar.element(`${NEWS_PANEL} button`, (e) => e.text === "停止");
    await picture("light", "news-reader");
    downloads.t1.open();
    await waitFor(() => player.players().length === 1, { what: () => `a player; started ${JSON.stringify(player.players())}` });
    const [playing] = player.players();
    assert.deepEqual(playing.args, ["--no-interactive", "-q", path.join(work, "tts-cache", "cache_ab12cd.mp3")]);
    assert.deepEqual(readFileSync(playing.args.at(-1)), served);
    // Playing, the button reads "听解读" again.
    await bar.element(`${NEWS_PANEL} button`, (e) => e.text === "听解读");
    assert.ok(alive(playing.pid));

    // Another article's read, stopped while its audio is on the way, ends the speech playing.
    await press('button[aria-label="返回列表"]', "返回列表");
    await press(`${NEWS_PANEL} button`, "阅读：一家机器人公司完成融资");
    await press(`${NEWS_PANEL} button`, "AI 解读");
    await press(`${NEWS_PANEL} button`, "听解读");
    await press(`${NEWS_PANEL} button`, "停止");
    await bar.element(`${NEWS_PANEL} button`, (e) => e.text === "听解读");
    await waitFor(() => !alive(playing.pid), { what: "the playing speech stopped" });
    downloads.v1.open();
    await bar.waitForLines("[tts] speak_url 下载后已取消，跳过播放");
    assert.equal(player.players().length, 1);
    await closePanel();
    noProblems();
  });

  test("a message typed in the bar gets the coach's reply", async () => {
    await bar.clickOn(BAR_CHAT_INPUT);
    await bar.element(BAR_CHAT_INPUT, (e) => e.focused);
    x.type("what first");
    await bar.element(BAR_CHAT_INPUT, (e) => e.value === "what first");
    x.key("Return");
    await bar.element(CHAT_PANEL);
    await waitForSize(NARROW);
    const turn = await cloud.waitForCall("chatWithAI", (p) => p.action === "chat");
    assert.deepEqual(turn, { action: "chat", uid: UID, messages: [{ role: "user", content: "what first" }] });
    await shows(`${CHAT_PANEL} [data-chat-role="assistant"]`, "教练收到：what first");
    await picture("light", "chat");
    noProblems();
  });

  test("holding the talk button sends the recognised text", async () => {
    await bar.holdOn(TALK, undefined, async () => {
      await bar.element(`${TALK}[aria-pressed="true"]`);
      await bar.element('[data-vantu-chat-composer="panel"][placeholder="正在聆听..."]');
      await bar.waitForLines("[voice/audio] 开始录音");
      await picture("light", "chat-listening", { held: true });
    });
    await bar.element(`${TALK}[aria-pressed="false"]`);
    const turn = await cloud.waitForCall("chatWithAI", (p) => p.action === "chat" && p.messages.at(-1).content === SPOKEN_TEXT);
    assert.equal(turn.uid, UID);
    await shows(`${CHAT_PANEL} [data-chat-role="user"]`, SPOKEN_TEXT);
    await shows(`${CHAT_PANEL} [data-chat-role="assistant"]`, replyTo(SPOKEN_TEXT).replaceAll("*", ""));
    assert.equal(recognition.requests.length, 1);
    // The recording was deleted after its recognition.
    assert.deepEqual(readdirSync(path.join(home, "recordings")), []);
    await closePanel();
    noProblems();
  });

  test("a local tool opens from the tools panel and works", async () => {
    await bar.clickOn(TOOLS_BUTTON);
    await bar.element('[data-component="PNL-TOOLS"]');
    await waitForSize(WIDE);
    await picture("light", "tools");
    await bar.clickOn('nav[aria-label="工具分类"] button', (e) => e.text === "编码与加密");
    await bar.clickOn('nav[aria-label="工具方向"] button', (e) => e.text === "编解码");
    await bar.clickOn('[data-tool-id="base64"] button');
    const field = '[data-tool-slug="base64"] textarea[aria-label="输入"]';
    await bar.clickOn(field);
    x.type("Vantu");
    await bar.element(field, (e) => e.value === "Vantu");
    await bar.clickOn('[data-tool-slug="base64"] button', (e) => e.text === "编码");
    await shows('[data-tool-slug="base64"]', "VmFudHU=");
    await picture("light", "tool");
    await closePanel();
    noProblems();
  });

  test("every panel again in the dark colour scheme", async () => {
    // The desktop now prefers its dark variant: the bar started again follows it, still signed in.
    await bar.stop();
    await start({ GTK_THEME: "Adwaita:dark" });
    await bar.element(ACCOUNT_BUTTON, (e) => e.label === "账户");
    await waitForSize(BAR);
    const lightness = (file) => Number(execFileSync("convert", [file, "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"], { encoding: "utf8" }));
    const dark = await picture("dark", "bar");
    const light = path.join(path.dirname(dark), "journey-light-bar.png");
    assert.ok(lightness(dark) < lightness(light), "the dark bar is darker than the light one");

    await bar.clickOn(MEMO_BUTTON);
    await bar.element('textarea[aria-label="待办内容"]', (e) => e.value === "pay rent");
    await picture("dark", "memo-todos");
    await bar.clickOn('button[role="tab"]', (e) => e.text === "记事");
    await bar.element('textarea[aria-label="记事正文"]', (e) => e.value === "ideas for the weekend");
    await picture("dark", "memo-notes");
    await bar.clickOn('button[role="tab"]', (e) => e.text === "时间");
    await bar.element('li[aria-label="tax return"]');
    await picture("dark", "time-tab");
    await closePanel();

    await bar.clickOn(NAV_BUTTON);
    await bar.element('nav[aria-label="职能"] button', (e) => e.text === "研发");
    await waitForSize(WIDE);
    await picture("dark", "directory");
    await closePanel();

    await bar.clickOn(BAR_BUTTON, (e) => e.label === "今日消息");
    await shows(NEWS_PANEL, "Vantu 日报 · 全员同一期");
    await waitForSize(NARROW);
    await picture("dark", "news");
    await press(`${NEWS_PANEL} button`, "阅读：浏览器默认拦截跟踪");
    await shows(NEWS_PANEL, "这是全文的第二段");
    await press(`${NEWS_PANEL} button`, "AI 解读");
    await shows(NEWS_PANEL, "云端解读：接下来");
    await picture("dark", "news-reader");
    await closePanel();

    await bar.clickOn(BAR_BUTTON, (e) => e.label === "与我对话");
    await bar.element(CHAT_PANEL);
    await waitForSize(NARROW);
    await picture("dark", "chat");
    await closePanel();

    await bar.clickOn(TOOLS_BUTTON);
    await bar.element('[data-component="PNL-TOOLS"]');
    await waitForSize(WIDE);
    await picture("dark", "tools");
    await closePanel();
    noProblems();
  });

  test("signing out leaves the bar signed out and the session gone", async () => {
    await signOutThroughMenu(bar, x);
    await waitFor(() => keyring.lookup({ service: "vantudesk", account: "auth-session" }) === null, { what: "the session gone" });
    await waitForSize(BAR);
    await picture("dark", "bar-signed-out");
    await bar.clickOn(ACCOUNT_BUTTON, (e) => e.label === "登录");
    await bar.clickOn('[role="menuitem"]', (e) => e.text === "点击登录");
    await waitForSize(LOGIN);
    await picture("dark", "sign-in");
    x.key("Escape");
    await waitForSize(BAR);
    noProblems();
  });

  test("the page's console reported no error all the way", () => {
    assert.deepEqual(bars.flatMap((b) => b.pageErrors()), []);
  });
});
