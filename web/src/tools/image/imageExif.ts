import { concatBytes } from "../codec/bytes";
import { loadExifr } from "../kit/libraries";
import { fail, type Outcome } from "../result";
import { isJpegStart, isStandaloneMarker, startsWithAscii, tiffOrientation, u16be } from "./jpegMarkers";

export const EXIF_ACCEPT = "image/jpeg,.jpg,.jpeg";
export const EXIF_PROMPT = "点击或拖入 JPEG";
export const EXIF_NOT_JPEG = "该格式不含 EXIF，仅支持 JPEG";
export const EXIF_PARSING = "解析中…";
export const EXIF_PARSE_FAILED = "EXIF 解析失败";
export const EXIF_NO_ROWS = "未检测到可展示的 EXIF 字段";
export const EXIF_STRIPPED = "GPS 等隐私信息已移除";
export const EXIF_STRIP_FAILED = "清除失败";
export const EXIF_LOCAL_NOTE = "文件不会上传，解析与清除都在本机完成";

export type ExifRow = { label: string; value: string };

/** The reader's settings: the TIFF, EXIF, GPS and interoperability blocks, readable and merged. */
export const EXIF_READ_OPTIONS = {
  tiff: true,
  exif: true,
  gps: true,
  interop: true,
  translateKeys: true,
  translateValues: true,
  reviveValues: true,
  sanitize: true,
  mergeOutput: true,
} as const;

export const isJpeg = isJpegStart;

/** The EXIF fields of a JPEG as the reader gives them (undefined when there are none). */
export async function readExif(bytes: Uint8Array): Promise<Outcome<{ tags: Record<string, unknown> | undefined }>> {
  if (!isJpeg(bytes)) return fail(EXIF_NOT_JPEG);
  try {
    const exifr = await loadExifr();
    return { ok: true, tags: await exifr.parse(bytes, { ...EXIF_READ_OPTIONS }) };
  } catch {
    return fail(EXIF_PARSE_FAILED);
  }
}

const present = (v: unknown) => v !== undefined && v !== null && String(v) !== "";
const firstPresent = (...values: unknown[]) => values.find(present);

function shutterText(t: unknown): string {
  if (typeof t !== "number") return String(t);
  return t >= 1 ? `${t}s` : `1/${Math.round(1 / t)}s`;
}

/** The rows the tool shows, in its fixed order, each only when it has a value. */
export function exifRows(tags: Record<string, unknown> | undefined): ExifRow[] {
  if (!tags) return [];
  const rows: ExifRow[] = [];
  const add = (label: string, value: unknown, show: (v: unknown) => string = String) => {
    if (present(value)) rows.push({ label, value: show(value) });
  };
  add("相机品牌", tags.Make);
  add("相机型号", tags.Model);
  add("镜头", firstPresent(tags.LensModel, tags.Lens, tags.LensMake));
  add("光圈", present(tags.FNumber) ? `f/${tags.FNumber}` : tags.ApertureValue);
  add("快门", tags.ExposureTime, shutterText);
  add("ISO", firstPresent(tags.ISO, tags.ISOSpeedRatings));
  add("焦距", tags.FocalLength, (v) => `${v}mm`);
  add("拍摄时间", firstPresent(tags.DateTimeOriginal, tags.CreateDate, tags.DateTime));
  const { latitude, longitude } = tags;
  if (typeof latitude === "number" && typeof longitude === "number")
    rows.push({ label: "GPS", value: `${latitude.toFixed(6)}, ${longitude.toFixed(6)}` });
  return rows;
}

/** The download name: the file name without its last extension (or "photo"), then "-no-exif.jpg". */
export function strippedFileName(name: string): string {
  const dot = name.lastIndexOf(".");
  const stem = dot > 0 ? name.slice(0, dot) : dot === 0 ? "" : name;
  return `${stem || "photo"}-no-exif.jpg`;
}

const ICC_PREFIX = "ICC_PROFILE\0";

function keepSegment(marker: number, bytes: Uint8Array, payloadAt: number): boolean {
  if (marker === 0xe0) return true;
  if (marker === 0xe2) return startsWithAscii(bytes, payloadAt, ICC_PREFIX);
  if (marker >= 0xe1 && marker <= 0xef) return false;
  return marker !== 0xfe;
}

/** A minimal APP1 that says only how the picture is turned, so that it stays upright. */
function orientationSegment(orientation: number): Uint8Array {
  const seg = new Uint8Array(36);
  seg.set([0xff, 0xe1, 0x00, 0x22]);
  seg.set([0x45, 0x78, 0x69, 0x66, 0, 0], 4); // "Exif" and two zero bytes
  seg.set([0x4d, 0x4d, 0x00, 0x2a, 0, 0, 0, 8], 10); // big-endian TIFF header, IFD0 at 8
  seg.set([0x00, 0x01], 18); // one entry
  seg.set([0x01, 0x12, 0x00, 0x03, 0, 0, 0, 1, orientation >> 8, orientation & 0xff, 0, 0], 20);
  return seg; // the last four bytes stay zero: no next IFD
}

/**
 * Rewrites a JPEG without its metadata segments: EXIF and XMP (APP1), APP3 to APP15 and
 * comments go; JFIF (APP0), an ICC profile (APP2), tables, frame headers and the image data
 * stay. A picture turned by its Orientation tag keeps that one tag, or it would show sideways.
 */
export function stripExif(bytes: Uint8Array): Outcome<{ bytes: Uint8Array }> {
  const out: Uint8Array[] = [Uint8Array.of(0xff, 0xd8)];
  let orientation: number | undefined;
  let orientationAt = -1;
  const n = bytes.length;
  let i = 2;
  while (i < n) {
    while (i + 1 < n && bytes[i] === 0xff && bytes[i + 1] === 0xff) i++;
    if (bytes[i] !== 0xff) {
      out.push(bytes.subarray(i));
      break;
    }
    if (i + 1 >= n) break;
    const marker = bytes[i + 1];
    if (marker === 0xd9) {
      out.push(Uint8Array.of(0xff, 0xd9));
      break;
    }
    if (isStandaloneMarker(marker)) {
      out.push(Uint8Array.of(0xff, marker));
      i += 2;
      continue;
    }
    if (marker === 0xda) {
      out.push(bytes.subarray(i));
      break;
    }
    if (i + 3 >= n) break;
    const length = u16be(bytes, i + 2);
    if (length < 2) return fail("JPEG 段长度异常");
    const end = i + 2 + length;
    if (end > n) return fail("JPEG 数据不完整");
    if (keepSegment(marker, bytes, i + 4)) {
      out.push(bytes.subarray(i, end));
    } else if (marker === 0xe1 && orientationAt < 0 && startsWithAscii(bytes, i + 4, "Exif\0\0")) {
      orientation = tiffOrientation(bytes.subarray(i + 10, end));
      orientationAt = out.length;
    }
    i = end;
  }
  if (orientation !== undefined && orientation !== 1) out.splice(orientationAt, 0, orientationSegment(orientation));
  return { ok: true, bytes: concatBytes(out) };
}
