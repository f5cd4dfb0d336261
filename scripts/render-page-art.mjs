// Draws the page's images (logo, wordmark, bar icons, favicons) from SVG with the headless
// browser the page tests use, so the art needs no image editor. Run by scripts/make-page-assets.
import { createRequire } from "node:module";
import { writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(path.join(root, "web/package.json"));
const { chromium } = require("playwright-core");

const BLUE_TOP = "#3d9bff";
const BLUE_BOTTOM = "#0062e0";
const INK = "#000";

// Geometric letters "Vantu" on a 782 × 310 canvas, stroked with round ends.
const wordmarkPaths = [
  "M 44 70 L 112 238 L 180 70",
  "M 316 128 L 316 238 M 316 183 A 54 54 0 1 0 316 184",
  "M 372 238 L 372 128 M 372 184 A 54 54 0 0 1 480 184 L 480 238",
  "M 546 82 L 546 204 Q 546 238 580 238 M 518 132 L 582 132",
  "M 628 128 L 628 184 A 54 54 0 0 0 736 184 M 736 128 L 736 238",
].join(" ");

function wordmarkSvg(colour) {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="782" height="310" viewBox="0 0 782 310">
  <path d="${wordmarkPaths}" fill="none" stroke="${colour}" stroke-width="34" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
`;
}

function logoSvg(size) {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 1024 1024">
  <defs>
    <linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="${BLUE_TOP}"/><stop offset="1" stop-color="${BLUE_BOTTOM}"/>
    </linearGradient>
  </defs>
  <rect x="32" y="32" width="960" height="960" rx="232" fill="url(#g)"/>
  <path d="M 300 318 L 512 740 L 724 318" fill="none" stroke="#fff" stroke-width="112" stroke-linecap="round" stroke-linejoin="round"/>
  <circle cx="512" cy="262" r="58" fill="#fff" opacity="0.9"/>
</svg>`;
}

// Button icons: only their alpha matters, the bar paints them in its own colour.
const icon = (body) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="112" height="112" viewBox="0 0 112 112" fill="none" stroke="${INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round">${body}</svg>`;
const icons = {
  // a globe: rim, meridian and two parallels
  nav: icon(`<circle cx="56" cy="56" r="40"/><ellipse cx="56" cy="56" rx="17" ry="40"/><path d="M 18 44 H 94 M 18 68 H 94"/>`),
  // a folded news sheet with a headline block and lines
  news: icon(`<rect x="18" y="22" width="66" height="70" rx="10"/><path d="M 84 42 H 94 V 82 A 10 10 0 0 1 84 92"/><rect x="32" y="36" width="20" height="16" rx="3" fill="${INK}" stroke-width="4"/><path d="M 62 40 H 70 M 62 50 H 70 M 32 66 H 70 M 32 78 H 60"/>`),
  // four rounded tiles
  tools: icon(`<rect x="18" y="18" width="32" height="32" rx="9"/><rect x="62" y="18" width="32" height="32" rx="9"/><rect x="18" y="62" width="32" height="32" rx="9"/><circle cx="78" cy="78" r="17"/>`),
  // a speech bubble with three dots
  chat: icon(`<path d="M 56 20 C 80 20 98 35 98 54 C 98 73 80 88 56 88 C 50 88 45 87 40 85 L 22 94 L 26 77 C 18 70 14 62 14 54 C 14 35 32 20 56 20 Z"/><circle cx="38" cy="54" r="2.5" fill="${INK}"/><circle cx="56" cy="54" r="2.5" fill="${INK}"/><circle cx="74" cy="54" r="2.5" fill="${INK}"/>`),
  // a person: head and shoulders
  login: icon(`<circle cx="56" cy="40" r="19"/><path d="M 20 96 C 22 76 37 66 56 66 C 75 66 90 76 92 96"/>`),
};

async function render(page, svg, width, height, file) {
  await page.setViewportSize({ width, height });
  await page.setContent(
    `<html><body style="margin:0;background:transparent">${svg.replace(/width="\d+" height="\d+"/, `width="${width}" height="${height}"`)}</body></html>`,
  );
  writeFileSync(file, await page.screenshot({ omitBackground: true, clip: { x: 0, y: 0, width, height } }));
  console.log("wrote", path.relative(root, file));
}

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--force-color-profile=srgb"],
});
try {
  const page = await browser.newPage({ deviceScaleFactor: 1 });
  const assets = path.join(root, "web/src/assets");
  const pub = path.join(root, "web/public");
  const wordmark = wordmarkSvg("#007aff");
  writeFileSync(path.join(assets, "vantu-wordmark.svg"), wordmark);
  await render(page, wordmark, 782, 310, path.join(assets, "vantu-wordmark-transparent.png"));
  await render(page, logoSvg(1024), 1024, 1024, path.join(assets, "logo-primary.png"));
  for (const [name, svg] of Object.entries(icons)) await render(page, svg, 112, 112, path.join(assets, "icons", `${name}.png`));
  await render(page, logoSvg(32), 32, 32, path.join(pub, "favicon-32.png"));
  await render(page, logoSvg(32), 32, 32, path.join(pub, "favicon.png"));
  await render(page, logoSvg(64), 64, 64, path.join(pub, "vantu-mark-64.png"));
} finally {
  await browser.close();
}
