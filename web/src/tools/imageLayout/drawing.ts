// The drawing of the layout and export tools, following the plans their logic makes.
import { newCanvas, type LoadedPicture } from "../image/canvas";
import { centredSquare } from "../image/imageCrop";
import type { Rect } from "../image/imageCrop";
import { comparePlan, COMPARE_BACKGROUND, type CompareDirection, type CompareMode } from "./imageCompare";
import { frameLayout, type FrameSettings, type RoundRect } from "./imageFrame";
import { cellRadius, coverRect, gridLayout } from "./imageGrid";
import type { Slice } from "./imageSlice";

const SPLIT_LINE = "#ffffff";

function roundRectPath(context: CanvasRenderingContext2D, r: Rect, radius: number): void {
  context.beginPath();
  if (radius > 0) context.roundRect(r.x, r.y, r.width, r.height, radius);
  else context.rect(r.x, r.y, r.width, r.height);
}

export type GridStyle = { columns: number; rows: number; gap: number; background: string; radius: number };

/** The collage: background, then picture i covering cell i, clipped to the (rounded) cell. */
export function drawGrid(pictures: readonly LoadedPicture[], style: GridStyle): HTMLCanvasElement {
  const layout = gridLayout(pictures, style.columns, style.rows, style.gap);
  const { canvas, context } = newCanvas(layout.width, layout.height);
  context.fillStyle = style.background;
  context.fillRect(0, 0, canvas.width, canvas.height);
  pictures.forEach((picture, i) => {
    const cell = layout.cells[i];
    context.save();
    roundRectPath(context, cell, cellRadius(style.radius, cell));
    context.clip();
    const at = coverRect(cell, picture);
    context.drawImage(picture.image, at.x, at.y, at.width, at.height);
    context.restore();
  });
  return canvas;
}

/** One icon: the centred square of the picture drawn into size × size. */
export function drawIcon(picture: LoadedPicture, size: number): HTMLCanvasElement {
  const { canvas, context } = newCanvas(size, size);
  const s = centredSquare(picture.width, picture.height);
  context.drawImage(picture.image, s.x, s.y, s.width, s.height, 0, 0, size, size);
  return canvas;
}

/** One slice at its own size. */
export function drawSlice(picture: LoadedPicture, slice: Slice): HTMLCanvasElement {
  const { canvas, context } = newCanvas(slice.width, slice.height);
  context.drawImage(picture.image, slice.x, slice.y, slice.width, slice.height, 0, 0, slice.width, slice.height);
  return canvas;
}

/**
 * The framed picture: the background unless transparent; the bordered rectangle filled with the
 * shadow on, and again without it when there is a border; the picture clipped to its own corners.
 */
export function drawFrame(picture: LoadedPicture, settings: FrameSettings): HTMLCanvasElement {
  const layout = frameLayout(settings, picture.width, picture.height);
  const { canvas, context } = newCanvas(layout.width, layout.height);
  if (!settings.transparent) {
    context.fillStyle = settings.background;
    context.fillRect(0, 0, canvas.width, canvas.height);
  }
  const fillOuter = (outer: RoundRect) => {
    roundRectPath(context, outer, outer.radius);
    context.fill();
  };
  context.save();
  context.shadowColor = settings.shadowColor;
  context.shadowBlur = settings.shadowBlur > 0 ? settings.shadowBlur : 0;
  context.shadowOffsetX = Number.isNaN(settings.shadowX) ? 0 : settings.shadowX;
  context.shadowOffsetY = Number.isNaN(settings.shadowY) ? 0 : settings.shadowY;
  context.fillStyle = settings.borderColor;
  fillOuter(layout.outer);
  context.restore();
  if (layout.border > 0) {
    context.fillStyle = settings.borderColor;
    fillOuter(layout.outer);
  }
  context.save();
  roundRectPath(context, layout.picture, layout.picture.radius);
  context.clip();
  context.drawImage(picture.image, layout.picture.x, layout.picture.y);
  context.restore();
  return canvas;
}

/** Side by side, or B over A clipped at the slider with a white split line. */
export function drawCompare(
  a: LoadedPicture,
  b: LoadedPicture,
  mode: CompareMode,
  direction: CompareDirection,
  position: number,
): HTMLCanvasElement {
  const plan = comparePlan(a, b, mode, direction, position);
  const { canvas, context } = newCanvas(plan.width, plan.height);
  context.fillStyle = COMPARE_BACKGROUND;
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.drawImage(a.image, plan.a.x, plan.a.y, plan.a.width, plan.a.height);
  context.save();
  if (plan.clipB) {
    roundRectPath(context, plan.clipB, 0);
    context.clip();
  }
  context.drawImage(b.image, plan.b.x, plan.b.y, plan.b.width, plan.b.height);
  context.restore();
  if (plan.line) {
    context.fillStyle = SPLIT_LINE;
    context.fillRect(plan.line.x, plan.line.y, plan.line.width, plan.line.height);
  }
  return canvas;
}
