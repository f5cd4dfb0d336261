import type { Rect } from "../image/imageCrop";
import { byteSizeText } from "../image/picture";

export type CompareMode = "slider" | "side";
export type CompareDirection = "horizontal" | "vertical";
export type Size = { width: number; height: number };

export const COMPARE_MODES: { id: CompareMode; label: string }[] = [
  { id: "slider", label: "滑块对比" },
  { id: "side", label: "并排" },
];
export const COMPARE_DIRECTIONS: { id: CompareDirection; label: string }[] = [
  { id: "horizontal", label: "水平" },
  { id: "vertical", label: "垂直" },
];
export const COMPARE_DEFAULT_POSITION = 50;
export const COMPARE_BACKGROUND = "#1a1a1a";
export const COMPARE_FILE = "compare.png";
export const COMPARE_NEEDS_TWO = "请先选择两张图片";

/** The plan of a comparison canvas: where A and B are drawn, B's clip and the split line. */
export type ComparePlan = Size & { a: Rect; b: Rect; clipB?: Rect; line?: Rect };

export function comparePictureLine(label: "A" | "B", picture: Size, bytes: number): string {
  return `${label}：${picture.width}×${picture.height} · ${byteSizeText(bytes)}`;
}

export function sliderLabel(position: number): string {
  return `滑块 ${position}%`;
}

/** One cell fits the larger of the two pictures, at most 800 pixels on its longest side. */
export function compareCell(a: Size, b: Size): Size & { scale: number } {
  const scale = Math.min(1, 800 / Math.max(a.width, a.height, b.width, b.height, 1));
  return {
    scale,
    width: Math.max(1, Math.round(Math.max(a.width, b.width) * scale)),
    height: Math.max(1, Math.round(Math.max(a.height, b.height) * scale)),
  };
}

/** A picture scaled into a cell without distortion and centred, all in whole pixels. */
export function fitInto(cell: Size, picture: Size): Rect {
  const s = Math.min(cell.width / picture.width, cell.height / picture.height);
  const width = Math.max(1, Math.round(picture.width * s));
  const height = Math.max(1, Math.round(picture.height * s));
  return { x: Math.round((cell.width - width) / 2), y: Math.round((cell.height - height) / 2), width, height };
}

export function comparePlan(a: Size, b: Size, mode: CompareMode, direction: CompareDirection, position: number): ComparePlan {
  const cell = compareCell(a, b);
  const fitA = fitInto(cell, a);
  const fitB = fitInto(cell, b);
  const horizontal = direction === "horizontal";
  if (mode === "side") {
    const shifted = horizontal ? { ...fitB, x: fitB.x + cell.width } : { ...fitB, y: fitB.y + cell.height };
    return {
      width: horizontal ? 2 * cell.width : cell.width,
      height: horizontal ? cell.height : 2 * cell.height,
      a: fitA,
      b: shifted,
    };
  }
  const split = Math.round((position / 100) * (horizontal ? cell.width : cell.height));
  const clipB = horizontal ? { x: 0, y: 0, width: split, height: cell.height } : { x: 0, y: 0, width: cell.width, height: split };
  const line = horizontal ? { x: split - 1, y: 0, width: 2, height: cell.height } : { x: 0, y: split - 1, width: cell.width, height: 2 };
  return { width: cell.width, height: cell.height, a: fitA, b: fitB, clipB, line };
}
