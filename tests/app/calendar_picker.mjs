// The web view's calendar (a toolkit popover over the window) as a person sees it: where its
// marked day is, found by its selection colour in screenshots taken with the harness.
import { execFileSync } from "node:child_process";
import { waitFor } from "./harness.mjs";

/** The pixels of `area` (screen coordinates) of a screenshot file, as "x,y" → [r, g, b]. */
export function pixels(file, area) {
  const text = execFileSync("convert", [file, "-crop", `${area.width}x${area.height}+${area.x}+${area.y}`, "+repage", "txt:-"], {
    encoding: "utf8",
    maxBuffer: 64 * 1024 * 1024,
  });
  const out = new Map();
  for (const line of text.split("\n")) {
    const m = line.match(/^(\d+),(\d+): \((\d+),(\d+),(\d+)/);
    if (m) out.set(`${m[1]},${m[2]}`, [Number(m[3]), Number(m[4]), Number(m[5])]);
  }
  return out;
}

// The toolkit's selection colour, a saturated blue; the page's primary blue matches it too, so
// only pixels that turned blue since `before` count.
const selectionBlue = ([r, g, b]) => b > 180 && r < 110 && g > 100 && g < 170;

/**
 * The middle of the calendar's marked day: a block of pixels of `area` that turned to the
 * selection colour since the screenshot `before` was taken, outside `field` (whose focus ring is
 * blue too); null while there is none.
 */
export function markedDay(file, before, area, field) {
  const now = pixels(file, area);
  const inField = ([px, py]) =>
    px >= field.x - 4 && px <= field.x + field.width + 4 && py >= field.y - 4 && py <= field.y + field.height + 4;
  const hits = [];
  for (const [key, rgb] of now) {
    if (!selectionBlue(rgb) || selectionBlue(before.get(key) ?? [0, 0, 0])) continue;
    const hit = key.split(",").map(Number);
    if (!inField([area.x + hit[0], area.y + hit[1]])) hits.push(hit);
  }
  if (hits.length < 40) return null;
  const mid = (i) => Math.round(hits.reduce((sum, h) => sum + h[i], 0) / hits.length);
  return { x: area.x + mid(0), y: area.y + mid(1) };
}

/**
 * Where the calendar of a date field may show, on screen: under the field, or over it near the
 * window's bottom; and the field itself on screen. `g` is the window's geometry.
 */
export function calendarArea(g, field) {
  return {
    area: {
      x: g.x + Math.max(0, field.x - 40),
      y: g.y + Math.max(0, field.y - 220),
      width: 320,
      height: Math.min(g.height, field.height + 440),
    },
    onScreen: { x: g.x + field.x, y: g.y + field.y, width: field.width, height: field.height },
  };
}

/**
 * Closes the calendar, which may stay open after a day is picked: a click outside it only closes
 * it and reaches nothing of the page. The clicks go to `spot` (screen coordinates), a place of the
 * window where a click that does reach the page does no harm, until `shown()` says the calendar
 * has left the screen.
 */
export async function closeCalendar(x, spot, shown) {
  await waitFor(
    () => {
      if (!shown()) return true;
      x.click(spot.x, spot.y);
      return false;
    },
    { interval: 200, what: "the calendar closed" },
  );
}

/** The middle of an element that `query` describes, on the screen of a window at `g`. */
export const middleOnScreen = (g, e) => ({ x: g.x + e.x + Math.floor(e.width / 2), y: g.y + e.y + Math.floor(e.height / 2) });
