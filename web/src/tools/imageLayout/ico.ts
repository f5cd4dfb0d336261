import { concatBytes } from "../codec/bytes";
import { fail, type Outcome } from "../result";

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

/** Width and height from a PNG's header chunk; 0 and 0 for data that is not a PNG. */
export function pngSize(png: Uint8Array): { width: number; height: number } {
  if (png.length < 24 || PNG_SIGNATURE.some((b, i) => png[i] !== b)) return { width: 0, height: 0 };
  const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
  return { width: view.getUint32(16), height: view.getUint32(20) };
}

/** An icon file holding each PNG whole, in order, with one directory entry per image. */
export function writeIco(pngs: readonly Uint8Array[]): Outcome<{ bytes: Uint8Array }> {
  const count = pngs.length;
  if (count < 1 || count > 255) return fail("ICO 需包含 1–255 张 PNG");
  const head = new Uint8Array(6 + 16 * count);
  const view = new DataView(head.buffer);
  view.setUint16(2, 1, true);
  view.setUint16(4, count, true);
  let offset = head.length;
  pngs.forEach((png, i) => {
    const at = 6 + 16 * i;
    const { width, height } = pngSize(png);
    view.setUint8(at, width >= 256 ? 0 : width);
    view.setUint8(at + 1, height >= 256 ? 0 : height);
    view.setUint16(at + 4, 1, true);
    view.setUint16(at + 6, 32, true);
    view.setUint32(at + 8, png.length, true);
    view.setUint32(at + 12, offset, true);
    offset += png.length;
  });
  return { ok: true, bytes: concatBytes([head, ...pngs]) };
}
