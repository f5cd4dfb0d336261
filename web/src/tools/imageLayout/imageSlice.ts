import { fail, type Outcome } from "../result";
import { zipEntries } from "../docs/archive";
import { messageOf } from "../image/picture";

export const SLICE_MAX = 100;
export const SLICE_ZIP_NAME = "slices.zip";
export const SLICE_PROMPT = "点击或拖入 PNG / JPEG / WebP";

export type SliceMode = { mode: "grid"; rows: number; columns: number } | { mode: "fixed"; tileWidth: number; tileHeight: number };
export const SLICE_MODES = [
  { id: "grid", label: "等分 N×M" },
  { id: "fixed", label: "固定 W×H" },
] as const;
export const SLICE_DEFAULTS = { rows: 2, columns: 2, tileWidth: 100, tileHeight: 100 };

export type Slice = { index: number; row: number; col: number; x: number; y: number; width: number; height: number };

/** Every box takes at least 1; a value that reads as 0 or not a number becomes 1. */
export function readAtLeastOne(value: number): number {
  return value >= 1 ? value : 1;
}

export function slices(pictureWidth: number, pictureHeight: number, mode: SliceMode): Slice[] {
  const W = Math.max(1, Math.floor(pictureWidth));
  const H = Math.max(1, Math.floor(pictureHeight));
  const out: Slice[] = [];
  if (mode.mode === "grid") {
    const rows = Math.max(1, Math.floor(mode.rows));
    const columns = Math.max(1, Math.floor(mode.columns));
    const cw = Math.floor(W / columns);
    const ch = Math.floor(H / rows);
    for (let row = 0; row < rows; row++)
      for (let col = 0; col < columns; col++) {
        const x = col * cw;
        const y = row * ch;
        const width = col === columns - 1 ? W - x : cw;
        const height = row === rows - 1 ? H - y : ch;
        out.push({ index: out.length, row, col, x, y, width: Math.max(1, width), height: Math.max(1, height) });
      }
    return out;
  }
  const tw = Math.max(1, mode.tileWidth);
  const th = Math.max(1, mode.tileHeight);
  const columns = Math.max(1, Math.ceil(W / tw));
  const rows = Math.max(1, Math.ceil(H / th));
  for (let row = 0; row < rows; row++)
    for (let col = 0; col < columns; col++) {
      const x = col * tw;
      const y = row * th;
      out.push({ index: out.length, row, col, x, y, width: Math.max(1, Math.min(tw, W - x)), height: Math.max(1, Math.min(th, H - y)) });
    }
  return out;
}

/** How many slices the settings make, without listing them (the live estimate). */
export function sliceCount(pictureWidth: number, pictureHeight: number, mode: SliceMode): number {
  if (mode.mode === "grid") return Math.max(1, Math.floor(mode.rows)) * Math.max(1, Math.floor(mode.columns));
  const W = Math.max(1, Math.floor(pictureWidth));
  const H = Math.max(1, Math.floor(pictureHeight));
  return Math.max(1, Math.ceil(W / Math.max(1, mode.tileWidth))) * Math.max(1, Math.ceil(H / Math.max(1, mode.tileHeight)));
}

export function sliceEstimateText(n: number): string {
  return `预计 ${n} 片（上限 ${SLICE_MAX}）`;
}

export function sliceLimitError(n: number): string | undefined {
  return n > SLICE_MAX ? `切片数 ${n} 超过上限 ${SLICE_MAX}，请减小行列或增大块尺寸` : undefined;
}

/** The check before drawing any slice for the download. */
export function checkSliceDownload(n: number): Outcome<object> {
  if (n <= 0) return fail("没有可输出的切片");
  const limit = sliceLimitError(n);
  return limit ? fail(limit) : { ok: true };
}

export function sliceName(s: Pick<Slice, "row" | "col">): string {
  return `slice_r${s.row}_c${s.col}.png`;
}

/** The archive of the slices the screen could draw; a slice without PNG bytes is left out. */
export async function slicesZip(drawn: readonly { slice: Slice; png: Uint8Array | null }[]): Promise<Outcome<{ bytes: Uint8Array }>> {
  try {
    const entries = drawn.filter((d) => d.png?.length).map((d) => ({ name: sliceName(d.slice), bytes: d.png! }));
    return { ok: true, bytes: await zipEntries(entries) };
  } catch (e) {
    return fail(messageOf(e, "打包失败"));
  }
}
