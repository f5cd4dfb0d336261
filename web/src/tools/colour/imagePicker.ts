import { hslText, rgbText, rgbToHsl, toHexUpper, type Rgb } from "./colourMath";

/** Pictures are drawn at most this wide. */
export const PICTURE_MAX_WIDTH = 480;

export type PickedPixel = { x: number; y: number; rgb: Rgb };

type Box = { left: number; top: number; width: number; height: number };
type Pixels = { data: ArrayLike<number>; width: number; height: number };

/** The canvas pixel under a pointer: its on-screen box mapped to canvas pixels, floored, kept inside. */
export function pixelUnderPointer(box: Box, clientX: number, clientY: number, width: number, height: number) {
  const inside = (v: number, size: number) => Math.min(size - 1, Math.max(0, Math.floor(v)));
  return {
    x: inside(((clientX - box.left) / box.width) * width, width),
    y: inside(((clientY - box.top) / box.height) * height, height),
  };
}

/** The colour at a pixel; alpha is ignored. */
export function pickPixel(pixels: Pixels, x: number, y: number): PickedPixel {
  const at = (y * pixels.width + x) * 4;
  return { x, y, rgb: { r: pixels.data[at], g: pixels.data[at + 1], b: pixels.data[at + 2] } };
}

/** What the picker shows for a pixel. */
export function pickedLines({ x, y, rgb }: PickedPixel) {
  return { hex: toHexUpper(rgb), rgb: rgbText(rgb), hsl: hslText(rgbToHsl(rgb)), at: `(${x}, ${y})` };
}
