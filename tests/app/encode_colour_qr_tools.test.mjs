// The codec, hash, password and random, colour and QR tools inside the real window: each opens
// from the tools panel to its own screen, and the parts that lean on the web view itself (its
// digests and AES-GCM, the lazily fetched MD5 and QR libraries, drawing a code and reading one
// from a picture's pixels) give the answers independent implementations give. Clicks are real
// pointer clicks and typing real key presses; a chosen picture goes in through the test hook's
// "files" probe, as the file dialog would hand it over.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { appFixture } from "./fixture.mjs";
import { openToolsPanel, waitFor, xtool } from "./harness.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const fromWeb = createRequire(path.join(root, "web/package.json"));
const QRCode = fromWeb("qrcode");
const jsQR = fromWeb("jsqr");

// [group, sub-group, slugs] as the panel lists them.
const TOOLS = [
  ["编码与加密", "编解码", ["radix", "base64", "url", "jwt", "morse", "html-entity", "unicode", "garble"]],
  ["编码与加密", "哈希与签名", ["hash-uuid", "hmac", "file-hash", "crc32", "aes"]],
  ["生成与随机", "口令", ["password", "random-number", "random-pick", "shuffle"]],
  [
    "图片与颜色",
    "颜色",
    ["color", "palette", "css-gradient", "contrast", "image-picker", "harmony", "color-blind", "color-mix", "color-cmyk", "color-export"],
  ],
  ["图片与颜色", "二维码", ["barcode", "qrcode", "qr-decode", "qr-wifi", "qr-vcard"]],
];

const PY_DECRYPT = `
import base64, json, sys
from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC
req = json.loads(sys.stdin.read())
raw = base64.b64decode(req["text"])
key = PBKDF2HMAC(hashes.SHA256(), 32, raw[:16], 100000).derive(req["password"].encode())
print(AESGCM(key).decrypt(raw[16:28], raw[28:], None).decode(), end="")`;

describe("codec, hash, random, colour and QR tools in the window", () => {
  const app = appFixture();
  let x;
  let bar;

  app.setUp(async () => {
    x = await app.display();
    bar = app.bar();
    await bar.ready();
    await openToolsPanel(bar);
  });

  const clickOn = (selector, text) => bar.clickOn(selector, text);

  /** Clicks into the field and types the text key by key. */
  async function typeInto(selector, text) {
    await clickOn(selector);
    x.type(text);
    await waitFor(async () => (await bar.probe("text", { selector })) === text, { what: `${text} in ${selector}` });
  }

  const textOf = (selector, text) => bar.probe("text", { selector, text });
  const shownText = (selector, { timeout = 15000 } = {}) =>
    waitFor(async () => (await textOf(selector)) || null, { timeout, what: selector });

  async function openTool(slug) {
    if (await bar.probe("rect", { selector: "button", text: "返回列表" })) await clickOn("button", "返回列表");
    const [group, sub] = TOOLS.find(([, , slugs]) => slugs.includes(slug));
    await clickOn('nav[aria-label="工具分类"] button', group);
    await clickOn('nav[aria-label="工具方向"] button', sub);
    await clickOn(`[data-tool-id="${slug}"] button`);
    await waitFor(() => bar.probe("rect", { selector: `[data-tool-slug="${slug}"] > *` }), { what: `the ${slug} screen` });
  }

  test("every tool opens to its own screen with no error line", async () => {
    for (const [, , slugs] of TOOLS) {
      for (const slug of slugs) {
        await openTool(slug);
        const screen = `[data-tool-slug="${slug}"]`;
        await waitFor(async () => !(await textOf(`${screen} p`, "这个工具还没有上线，敬请期待")), { what: `${slug} built` });
        assert.equal(await textOf(`${screen} [role="alert"]`), null, slug);
      }
    }
  });

  test("乱码修复 decodes GBK bytes with the web view's own text decoder", async () => {
    await openTool("garble");
    // Latin-1 letters typed as their key symbols; their bytes are two GBK characters.
    await clickOn('textarea[aria-label="乱码文本"]');
    // One xdotool run: it maps each symbol to a spare key code only while it presses it.
    xtool(x.display, "xdotool", ["key", "--delay", "100", "odiaeresis", "eth", "icircumflex", "adiaeresis"]);
    await waitFor(async () => (await textOf('textarea[aria-label="乱码文本"]')) === "öðîä", { what: "the typed letters" });
    const gbk = execFileSync("/usr/bin/python3", ["-c", "print('öðîä'.encode('latin-1').decode('gbk'), end='')"], { encoding: "utf8" });
    assert.match(await shownText('ul[aria-label="候选"]'), new RegExp(`^gbk · 分数 100\\.0复制${gbk}`));
  });

  test("Hash / UUID digests through the web view and the MD5 library", async () => {
    await openTool("hash-uuid");
    await clickOn("[data-tool-slug] button", "计算 Hash");
    assert.equal(await shownText('output[aria-label="Hash"]'), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    await typeInto('textarea[aria-label="文本"]', "window text");
    await clickOn('[data-tool-slug] [role="group"] button', "MD5");
    await clickOn("[data-tool-slug] button", "计算 Hash");
    const md5 = execFileSync("/usr/bin/python3", ["-c", "import hashlib; print(hashlib.md5(b'window text').hexdigest(), end='')"], {
      encoding: "utf8",
    });
    await waitFor(async () => (await textOf('output[aria-label="Hash"]')) === md5, { what: "the MD5 of the text" });
  });

  test("CRC32 校验 gives the check value of its sample", async () => {
    await openTool("crc32");
    await clickOn("[data-tool-slug] button", "示例");
    const shown = await shownText('output[aria-label="结果"]');
    assert.match(shown, /十六进制：CBF43926/);
    assert.match(shown, /十进制：3421780262/);
  });

  test("AES 加解密 encrypts in the web view what Python's cryptography decrypts", async () => {
    await openTool("aes");
    await typeInto('[data-tool-slug] input[type="password"]', "window pw");
    await typeInto('textarea[aria-label="输入"]', "hello from the window");
    await clickOn("[data-tool-slug] button", "加密");
    const encrypted = await shownText('textarea[aria-label="输出"]', { timeout: 30000 });
    const plain = execFileSync("/usr/bin/python3", ["-c", PY_DECRYPT], {
      input: JSON.stringify({ text: encrypted, password: "window pw" }),
      encoding: "utf8",
    });
    assert.equal(plain, "hello from the window");
  });

  test("密码生成 shows a password from the default classes on opening", async () => {
    await openTool("password");
    assert.match(await shownText('output[aria-label="密码"]'), /^[A-Za-z0-9]{16}$/);
  });

  test("WiFi 二维码 draws a code that reads back as its payload", async () => {
    await openTool("qr-wifi");
    await clickOn("[data-tool-slug] button", "生成");
    const payload = await shownText('output[aria-label="WiFi 字符串"]');
    assert.match(payload, /^WIFI:T:WPA;S:Home;P:\d{8};;$/);
    const rect = await waitFor(() => bar.probe("rect", { selector: 'img[alt="Wi-Fi 二维码"]' }), { what: "the code" });
    assert.equal(readCodeOnScreen(rect, await bar.window()), payload);
  });

  test("二维码识别 reads a code from a chosen picture's pixels", async () => {
    await openTool("qr-decode");
    const text = "窗口里的二维码 https://example.com/路径?q=1";
    const png = await QRCode.toBuffer(text, { margin: 2, width: 240 });
    const chosen = await bar.probe("files", {
      selector: '[data-tool-slug="qr-decode"] input[type="file"]',
      files: [{ name: "code.png", type: "image/png", base64: png.toString("base64") }],
    });
    assert.equal(chosen, true);
    assert.equal(await shownText('output[aria-label="识别结果"]'), text);
  });

  /** Reads the QR code shown at the page rectangle from the screen's pixels, with a white border around it. */
  function readCodeOnScreen(rect, win) {
    const g = x.geometry(win);
    const pad = 16;
    const [left, top] = [Math.round(g.x + rect.x) - pad, Math.round(g.y + rect.y) - pad];
    const [width, height] = [Math.round(rect.width) + 2 * pad, Math.round(rect.height) + 2 * pad];
    const rgba = execFileSync(
      "import",
      ["-window", "root", "-crop", `${width}x${height}+${left}+${top}`, "+repage", "-depth", "8", "rgba:-"],
      { env: { ...process.env, DISPLAY: x.display }, maxBuffer: 64 * 1024 * 1024 },
    );
    return jsQR(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4), width, height)?.data ?? null;
  }
});
