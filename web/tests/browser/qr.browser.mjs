// The QR and barcode tools in Chromium: codes drawn by the generators are saved as PNG files and
// read back by the QR reader's real canvas and jsQR; the barcode PNG is twice the drawn size.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { openTool, openToolsPanel, toolPanel } from "./toolScreens.mjs";

/** Clicks a download button and answers the saved file's name and bytes. */
async function download(page, button) {
  const [saved] = await Promise.all([page.waitForEvent("download"), button.click()]);
  return { name: saved.suggestedFilename(), bytes: readFileSync(await saved.path()) };
}

/** Reads a PNG file with the QR reader and answers the text it shows. */
async function readBack(page, { name, bytes }) {
  await openTool(page, "二维码识别");
  await page.locator('input[type="file"]').setInputFiles({ name, mimeType: "image/png", buffer: bytes });
  const result = page.getByRole("status", { name: "识别结果" });
  await result.waitFor();
  return result.innerText();
}

const pngSize = (bytes) => ({ width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) });

export default [
  {
    name: "QR codes drawn by the generators read back through the reader",
    async run(t) {
      const page = await openToolsPanel(t);

      const text = "Vantu 二维码 https://vantu.cn/?q=中文&n=1";
      await openTool(page, "二维码生成");
      await page.getByPlaceholder("链接或文本").fill(`  ${text}\n`);
      await page.getByRole("button", { name: "Q", exact: true }).click();
      await page.getByRole("button", { name: "生成", exact: true }).click();
      await page.getByRole("img", { name: "二维码" }).waitFor();
      const qr = await download(page, page.getByRole("button", { name: "下载 PNG" }));
      assert.equal(qr.name, "qrcode.png");
      assert.deepEqual(pngSize(qr.bytes), { width: 280, height: 280 });
      assert.equal(await readBack(page, qr), text);

      await openTool(page, "WiFi 二维码");
      await page.getByLabel("网络名称（SSID）").fill("咖啡;店");
      await page.getByLabel("密码").fill('p"w:1');
      await page.getByRole("checkbox", { name: "隐藏网络" }).check();
      await page.getByRole("button", { name: "生成", exact: true }).click();
      const wifiPayload = 'WIFI:T:WPA;S:咖啡\\;店;P:p\\"w\\:1;H:true;;';
      await page.getByText(wifiPayload, { exact: true }).waitFor();
      await t.screenshot(toolPanel(page), "tools-qr-wifi");
      const wifi = await download(page, page.getByRole("button", { name: "下载 PNG" }));
      assert.equal(wifi.name, "wifi-qr.png");
      assert.equal(await readBack(page, wifi), wifiPayload);

      await openTool(page, "名片二维码");
      await page.getByRole("textbox", { name: "姓名" }).fill("张三");
      await page.getByLabel("地址").fill("北京, 朝阳");
      await page.getByRole("button", { name: "生成", exact: true }).click();
      await page.getByRole("img", { name: "名片二维码" }).waitFor();
      const vcf = await download(page, page.getByRole("button", { name: "下载 .vcf" }));
      const card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:张三\r\nADR;TYPE=HOME:;;北京\\, 朝阳;;;;\r\nEND:VCARD";
      assert.deepEqual([vcf.name, vcf.bytes.toString("utf8")], ["contact.vcf", card]);
      const vcard = await download(page, page.getByRole("button", { name: "下载 PNG" }));
      assert.equal(await readBack(page, vcard), card);

      // A picture without a code.
      await page.locator('input[type="file"]').setInputFiles({ name: "白.png", mimeType: "image/png", buffer: whitePng() });
      await page.getByRole("alert").filter({ hasText: "这张图里没认出二维码" }).waitFor();
    },
  },
  {
    name: "barcode: Code128 drawn as SVG, saved as a PNG twice its size; EAN-13 refuses letters",
    async run(t) {
      const page = await openToolsPanel(t);
      await openTool(page, "条码生成");
      const save = page.getByRole("button", { name: "下载 PNG" });
      assert.equal(await save.isDisabled(), true);
      await page.getByRole("button", { name: "生成", exact: true }).click();
      await page.waitForFunction(() => document.querySelectorAll('svg[aria-label="条码"] rect').length > 10);
      const drawn = await page.locator('svg[aria-label="条码"]').evaluate((svg) => svg.getBoundingClientRect().toJSON());
      await t.screenshot(toolPanel(page), "tools-barcode");
      const png = await download(page, save);
      assert.equal(png.name, "barcode.png");
      assert.deepEqual(pngSize(png.bytes), { width: Math.round(drawn.width) * 2, height: Math.round(drawn.height) * 2 });

      await page.getByRole("button", { name: "EAN-13" }).click();
      await page.getByLabel("编码内容").fill("ABC");
      await page.getByRole("button", { name: "生成", exact: true }).click();
      await page.getByRole("alert").filter({ hasText: "EAN-13 需要 12 或 13 位数字" }).waitFor();
      assert.equal(await save.isDisabled(), true);
    },
  },
];

/** An 8 × 8 white PNG. */
function whitePng() {
  return Buffer.from(
    "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAD0lEQVR4nGP4jwMwDC0JALoev0Ewkwr8AAAAAElFTkSuQmCC",
    "base64",
  );
}
