// What the file tools' browser tests share: opening a tool from the bar's tools panel, choosing
// files through its file inputs, catching downloads, and the independent readers of outputs
// (qpdf, poppler-utils, ImageMagick, Python's openpyxl).
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

/**
 * Opens the app, the tools panel and the tool found by `search` whose row starts with `name`;
 * answers the page, the panel, the addresses it requests and the errors it throws.
 */
export async function openTool(t, search, name) {
  const page = await t.openPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  await page.getByRole("button", { name: "常用工具" }).click();
  const panel = page.getByRole("region", { name: "效率工具" });
  await panel.waitFor();
  await page.getByRole("searchbox", { name: "搜索工具" }).fill(search);
  await page.locator(`[data-tool-id] button:has-text("${name}")`).first().click();
  await page.getByRole("heading", { name }).waitFor();
  await page.locator("[data-tool-slug] > *").first().waitFor();
  return { page, panel, requests, errors };
}

/** Chooses files ({name, mimeType, buffer}) in the tool's `n`-th file input. */
export async function choose(page, files, n = 0) {
  await page.locator('[data-tool-slug] input[type="file"]').nth(n).setInputFiles(files);
}

/** Clicks the button and answers the download it starts: its file name and bytes. */
export async function download(page, buttonName) {
  const [saved] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: buttonName, exact: true }).click()]);
  return { name: saved.suggestedFilename(), bytes: readFileSync(await saved.path()) };
}

function inTempDir(use) {
  const dir = mkdtempSync(path.join(tmpdir(), "vantu-browser-"));
  try {
    return use(dir);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** Runs `tool args… file` on the bytes saved under `name`; answers its output and exit status. */
export function readWith(bytes, name, tool, args = []) {
  return inTempDir((dir) => {
    const file = path.join(dir, name);
    writeFileSync(file, bytes);
    const run = spawnSync(tool, [...args, file], { encoding: "utf8" });
    return { status: run.status, out: `${run.stdout}${run.stderr}` };
  });
}

/**
 * A picture as ImageMagick decodes it, read once: its width, height and `at(x, y)`, the red, green,
 * blue and alpha (0..255) of one pixel.
 */
export function decoded(bytes, name = "picture") {
  return inTempDir((dir) => {
    const file = path.join(dir, name);
    writeFileSync(file, bytes);
    // PAM: a text header naming the size, then the samples; forced to 8-bit RGBA.
    const pam = execFileSync("convert", [`${file}[0]`, "-depth", "8", "-type", "TrueColorAlpha", "pam:-"], { maxBuffer: 1 << 30 });
    const end = pam.indexOf("ENDHDR\n") + "ENDHDR\n".length;
    const header = pam.subarray(0, end).toString("latin1");
    const [width, height] = ["WIDTH", "HEIGHT"].map((key) => Number(header.match(new RegExp(`^${key} (\\d+)$`, "m"))[1]));
    const rgba = pam.subarray(end);
    return { width, height, at: (x, y) => [...rgba.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)] };
  });
}

/** The red, green and blue of one pixel of a picture, as ImageMagick reads it. */
export const pixel = (bytes, name, x, y) => decoded(bytes, name).at(x, y).slice(0, 3);

/** Width and height of a picture as ImageMagick reads it. */
export function pictureSize(bytes, name) {
  const { out } = readWith(bytes, name, "identify", ["-format", "%w %h"]);
  return out.trim().split(" ").map(Number);
}

/** The PDF encrypted with a user password by qpdf. */
export function encryptPdf(bytes) {
  return inTempDir((dir) => {
    writeFileSync(path.join(dir, "in.pdf"), bytes);
    execFileSync("qpdf", ["--encrypt", "user", "owner", "256", "--", path.join(dir, "in.pdf"), path.join(dir, "out.pdf")]);
    return readFileSync(path.join(dir, "out.pdf"));
  });
}

/** The images of a PDF as `pdfimages -all` extracts them, in order. */
export function pdfImages(bytes) {
  return inTempDir((dir) => {
    writeFileSync(path.join(dir, "in.pdf"), bytes);
    execFileSync("pdfimages", ["-all", path.join(dir, "in.pdf"), path.join(dir, "img")]);
    return readdirSync(dir)
      .filter((f) => f.startsWith("img-"))
      .sort()
      .map((f) => ({ name: f, bytes: readFileSync(path.join(dir, f)) }));
  });
}
