export type RotateOp = "rot90cw" | "rot90ccw" | "rot180" | "flipH" | "flipV";

export const ROTATE_BUTTONS: { label: string; op: RotateOp }[] = [
  { label: "左转 90°", op: "rot90ccw" },
  { label: "右转 90°", op: "rot90cw" },
  { label: "180°", op: "rot180" },
  { label: "水平翻转", op: "flipH" },
  { label: "垂直翻转", op: "flipV" },
];
export const ROTATE_PROMPT = "点击或拖入 PNG / JPEG / WebP";
export const ROTATE_FAILED = "处理失败";
export const ROTATE_FILES = { png: "rotate.png", jpeg: "rotate.jpg" } as const;

export type Size = { width: number; height: number };

/** One redraw of the current canvas into a new one: canvas size, then translate, rotate, scale. */
export type DrawStep = Size & { translateX: number; translateY: number; rotate: number; scaleX: number; scaleY: number };

const turnsQuarter = (op: RotateOp) => op === "rot90cw" || op === "rot90ccw";

export function rotatedSize(width: number, height: number, ops: readonly RotateOp[]): Size {
  return ops.reduce((s, op) => (turnsQuarter(op) ? { width: s.height, height: s.width } : s), { width, height });
}

export function outputSizeText({ width, height }: Size): string {
  return `输出 ${width}×${height}`;
}

/** Above 20 megapixels the drawing gets slow; the tool warns and carries on. */
export function megapixelWarning(width: number, height: number): string | undefined {
  const mp = (width * height) / 1_000_000;
  return mp > 20 ? `图片约 ${mp.toFixed(1)}MP，超过 20MP，处理可能较慢` : undefined;
}

export function drawStep(op: RotateOp, width: number, height: number): DrawStep {
  const base = { translateX: 0, translateY: 0, rotate: 0, scaleX: 1, scaleY: 1 };
  switch (op) {
    case "rot90cw":
      return { ...base, width: height, height: width, translateX: height, rotate: Math.PI / 2 };
    case "rot90ccw":
      return { ...base, width: height, height: width, translateY: width, rotate: -Math.PI / 2 };
    case "rot180":
      return { ...base, width, height, translateX: width, translateY: height, rotate: Math.PI };
    case "flipH":
      return { ...base, width, height, translateX: width, scaleX: -1 };
    case "flipV":
      return { ...base, width, height, translateY: height, scaleY: -1 };
  }
}

/** The redraws that turn a picture of natural size width × height into the output, in order. */
export function drawSteps(width: number, height: number, ops: readonly RotateOp[]): DrawStep[] {
  const steps: DrawStep[] = [];
  let size: Size = { width, height };
  for (const op of ops) {
    const step = drawStep(op, size.width, size.height);
    steps.push(step);
    size = step;
  }
  return steps;
}
