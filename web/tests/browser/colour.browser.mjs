// The picture-reading colour tools in Chromium: a picture is scaled into the tool's canvas, its
// pixels are picked under the pointer, and the colour-blind tool redraws it simulated.
import assert from "node:assert/strict";
import { openTool, openToolsPanel, toolPanel } from "./toolScreens.mjs";

/** A 960 × 480 PNG made by the browser: the left half red, the right half blue. */
async function redBluePicture(page) {
  const url = await page.evaluate(() => {
    const canvas = document.createElement("canvas");
    canvas.width = 960;
    canvas.height = 480;
    const context = canvas.getContext("2d");
    context.fillStyle = "rgb(255, 0, 0)";
    context.fillRect(0, 0, 480, 480);
    context.fillStyle = "rgb(0, 0, 255)";
    context.fillRect(480, 0, 480, 480);
    return canvas.toDataURL("image/png");
  });
  return { name: "红蓝.png", mimeType: "image/png", buffer: Buffer.from(url.split(",")[1], "base64") };
}

/** A pixel of a canvas, read in the page. */
const pixel = (canvas, x, y) => canvas.evaluate((c, [px, py]) => Array.from(c.getContext("2d").getImageData(px, py, 1, 1).data), [x, y]);

export default [
  {
    name: "image picker: a picture scaled to 480 pixels, hovered and clicked pixels; colour-blind redraw",
    async run(t) {
      const page = await openToolsPanel(t);
      const picture = await redBluePicture(page);

      await openTool(page, "图片取色");
      await page.getByLabel("选择或拖入图片").setInputFiles(picture);
      const canvas = page.getByLabel("图片", { exact: true });
      await canvas.waitFor();
      assert.deepEqual(await canvas.evaluate((c) => [c.width, c.height]), [480, 240]);
      const box = await canvas.boundingBox();
      await page.mouse.move(box.x + box.width * 0.75, box.y + box.height / 2);
      await page.getByText("#0000FF", { exact: true }).waitFor();
      await page.getByText("hsl(240, 100%, 50%)").waitFor();
      await page.mouse.click(box.x + 5, box.y + 5);
      await page.mouse.move(box.x + box.width * 0.9, box.y + 5);
      await page.getByText("#FF0000", { exact: true }).waitFor();
      await t.screenshot(toolPanel(page), "tools-colour-picker");
      await page.getByRole("button", { name: "重置" }).click();
      await page.getByRole("button", { name: "复制 HEX" }).click();
      await page.getByText("请先选择图片").waitFor();

      await openTool(page, "色盲模拟");
      await page.locator('input[type="file"]').setInputFiles(picture);
      const simulated = page.getByLabel("模拟图片");
      await simulated.waitFor();
      // Red as 绿色盲 at full strength: 0.625 × 255 and 0.7 × 255, rounded.
      await page.waitForFunction(() => {
        const c = document.querySelector('canvas[aria-label="模拟图片"]');
        return c && c.getContext("2d").getImageData(0, 0, 1, 1).data[1] === 179;
      });
      assert.deepEqual(await pixel(simulated, 0, 0), [159, 179, 0, 255]);
      await page.getByRole("slider").fill("0");
      await page.waitForFunction(() => document.querySelector('canvas[aria-label="模拟图片"]').getContext("2d").getImageData(0, 0, 1, 1).data[1] === 0);
      assert.deepEqual(await pixel(simulated, 400, 100), [0, 0, 255, 255]);
    },
  },
];
