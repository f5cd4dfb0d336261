import { fail, type Outcome } from "../result";
import { isStandaloneMarker, u16be } from "../image/jpegMarkers";

const isFrameMarker = (m: number) => m >= 0xc0 && m <= 0xcf && m !== 0xc4 && m !== 0xc8 && m !== 0xcc;

/** Pixel width and height from a JPEG's start-of-frame header. */
export function jpegDimensions(bytes: Uint8Array): Outcome<{ width: number; height: number }> {
  if (bytes.length < 2 || bytes[0] !== 0xff || bytes[1] !== 0xd8) return fail("不是有效的 JPEG");
  let i = 2;
  while (i + 1 < bytes.length && bytes[i] === 0xff) {
    const marker = bytes[i + 1];
    if (marker === 0xff) {
      i++; // fill byte before a marker
      continue;
    }
    if (isStandaloneMarker(marker)) {
      i += 2;
      continue;
    }
    if (i + 3 >= bytes.length) break;
    const length = u16be(bytes, i + 2);
    if (length < 2) return fail("JPEG 段长度无效");
    if (isFrameMarker(marker)) {
      if (i + 8 >= bytes.length) break;
      const height = u16be(bytes, i + 5);
      const width = u16be(bytes, i + 7);
      if (height <= 0 || width <= 0) return fail("JPEG 尺寸无效");
      return { ok: true, width, height };
    }
    i += 2 + length;
  }
  return fail("无法读取 JPEG 尺寸");
}
