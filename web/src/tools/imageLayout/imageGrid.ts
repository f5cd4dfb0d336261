import { fail, type Outcome } from "../result";
import { checkPicture, type FileInfo } from "../image/picture";
import type { Rect } from "../image/imageCrop";

export const GRID_MAX = 20;
export const GRID_PICK_LABEL = `选择图片（最多 ${GRID_MAX} 张）`;
export const GRID_DEFAULTS = { layout: "2x2" as GridLayoutId, columns: 2, rows: 2, gap: 8, background: "#ffffff", radius: 0 };
export const GRID_FILE = "grid.png";
export const GRID_SOME_UNREADABLE = "部分图片无法读取";

export type GridLayoutId = "2x2" | "3x3" | "custom";
export const GRID_LAYOUTS: { id: GridLayoutId; label: string; size?: number }[] = [
  { id: "2x2", label: "2×2", size: 2 },
  { id: "3x3", label: "3×3", size: 3 },
  { id: "custom", label: "自定义" },
];

export type Size = { width: number; height: number };
export type GridCell = Rect & { index: number };
export type GridLayout = Size & { cellWidth: number; cellHeight: number; cells: GridCell[] };

export function pickedCountText(n: number): string {
  return `已选 ${n} 张`;
}

/** The first 20 chosen files that pass the picture checks, and what to tell about the rest. */
export function pickGridFiles<F extends FileInfo>(files: readonly F[]): Outcome<{ files: F[]; warning?: string }> {
  const usable = files.slice(0, GRID_MAX).filter((f) => checkPicture(f).ok);
  if (usable.length === 0) return fail("请选择 PNG / JPEG / WebP 图片（单张 ≤20MB）");
  const warning = files.length > GRID_MAX ? `最多 ${GRID_MAX} 张，已截取前 ${GRID_MAX} 张` : undefined;
  return { ok: true, files: usable, warning };
}

/** The "列" and "行" boxes offer 1 to 10; a value that reads as 0 or not a number is 1. */
export function readGridCount(value: number): number {
  return value ? Math.min(10, Math.max(1, Math.floor(value))) : 1;
}

/** Gap and radius: below 0 or not a number is 0. */
export function readNonNegative(value: number): number {
  return value > 0 ? value : 0;
}

/** Whether n pictures can be drawn in the grid, with the muted note for empty cells. */
export function checkGrid(n: number, columns: number, rows: number): Outcome<{ note?: string }> {
  const cells = columns * rows;
  if (n <= 0) return fail("请至少选择一张图片");
  if (n > GRID_MAX) return fail(`最多 ${GRID_MAX} 张图片`);
  if (n > cells) return fail(`图片数（${n}）超过格子数（${cells}）`);
  return { ok: true, note: n < cells ? `提示：已选 ${n} 张，格子 ${cells} 个，空位将留白` : undefined };
}

const clampCell = (v: number) => Math.min(400, Math.max(80, Math.round(v)));

/** Canvas and cells: cells are the pictures' average size (80 to 400), row-major, gaps between. */
export function gridLayout(pictures: readonly Size[], columns: number, rows: number, gap: number): GridLayout {
  const n = Math.max(1, pictures.length);
  const cellWidth = clampCell(pictures.reduce((s, p) => s + p.width, 0) / n);
  const cellHeight = clampCell(pictures.reduce((s, p) => s + p.height, 0) / n);
  const cells: GridCell[] = [];
  for (let r = 0; r < rows; r++)
    for (let c = 0; c < columns; c++)
      cells.push({ index: r * columns + c, x: c * (cellWidth + gap), y: r * (cellHeight + gap), width: cellWidth, height: cellHeight });
  return {
    width: columns * cellWidth + (columns - 1) * gap,
    height: rows * cellHeight + (rows - 1) * gap,
    cellWidth,
    cellHeight,
    cells,
  };
}

/** Where a picture is drawn to cover its cell, centred; the screen clips to the cell. */
export function coverRect(cell: Rect, picture: Size): Rect {
  const scale = Math.max(cell.width / picture.width, cell.height / picture.height);
  const width = picture.width * scale;
  const height = picture.height * scale;
  return { x: cell.x + (cell.width - width) / 2, y: cell.y + (cell.height - height) / 2, width, height };
}

/** The clip's corner radius: no more than half the cell's shorter side. */
export function cellRadius(radius: number, cell: Size): number {
  return Math.min(radius, cell.width / 2, cell.height / 2);
}
