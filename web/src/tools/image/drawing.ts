// The drawing of the single-picture tools, following the plans their logic makes.
import type { Outcome } from "../result";
import { newCanvas, type LoadedPicture } from "./canvas";
import type { CompressPlan } from "./imageCompress";
import { drawSteps, type RotateOp } from "./imageRotate";
import { sizeOutput } from "./imageSize";
import { watermarkPlan, type WatermarkSettings } from "./imageWatermark";

/** The source rectangle of the picture drawn into a canvas of the plan's size. */
export function drawCompressPlan(picture: LoadedPicture, plan: CompressPlan): HTMLCanvasElement {
  const { canvas, context } = newCanvas(plan.width, plan.height);
  const s = plan.source;
  context.drawImage(picture.image, s.x, s.y, s.width, s.height, 0, 0, plan.width, plan.height);
  return canvas;
}

/** The picture at natural size, then each operation redrawing the current canvas into a new one. */
export function drawRotated(picture: LoadedPicture, ops: readonly RotateOp[]): HTMLCanvasElement {
  let { canvas, context } = newCanvas(picture.width, picture.height);
  context.drawImage(picture.image, 0, 0);
  for (const step of drawSteps(picture.width, picture.height, ops)) {
    const next = newCanvas(step.width, step.height);
    next.context.translate(step.translateX, step.translateY);
    next.context.rotate(step.rotate);
    next.context.scale(step.scaleX, step.scaleY);
    next.context.drawImage(canvas, 0, 0);
    ({ canvas, context } = next);
  }
  return canvas;
}

/** The picture at natural size with the text drawn, top baseline, at every planned point. */
export function drawWatermark(picture: LoadedPicture, settings: WatermarkSettings): Outcome<{ canvas: HTMLCanvasElement }> {
  const { canvas, context } = newCanvas(picture.width, picture.height);
  context.drawImage(picture.image, 0, 0);
  context.textBaseline = "top";
  context.textAlign = "left";
  const plan = watermarkPlan(settings, canvas.width, canvas.height, (font, text) => {
    context.font = font;
    const m = context.measureText(text);
    return { width: m.width, ascent: m.actualBoundingBoxAscent, descent: m.actualBoundingBoxDescent };
  });
  if (!plan.ok) return plan;
  context.font = plan.font;
  context.fillStyle = plan.color;
  context.globalAlpha = plan.alpha;
  for (const [x, y] of plan.points) context.fillText(settings.text, x, y);
  return { ok: true, canvas };
}

/** The picture drawn at the target-size tool's output size. */
export function drawSized(picture: LoadedPicture, maxSide: number | undefined): HTMLCanvasElement {
  const size = sizeOutput(picture.width, picture.height, maxSide);
  const { canvas, context } = newCanvas(size.width, size.height);
  context.drawImage(picture.image, 0, 0, size.width, size.height);
  return canvas;
}
