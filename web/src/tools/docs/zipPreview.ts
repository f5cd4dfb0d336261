import type JSZip from "jszip";
import { concatBytes } from "../codec/bytes";
import { fail, type Outcome } from "../result";
import { byteSizeText } from "../image/picture";
import { loadJsZip } from "../kit/libraries";
import { ARCHIVE_MAX_BYTES } from "./zip";

export const ZIP_PREVIEW_PROMPT = "点击或拖入 .zip（仅本地预览，不上传）";
export const ZIP_NOTHING_TICKED = "请先勾选要解压的文件";
/** One extracted entry is held in memory whole before its download starts. */
export const ZIP_ENTRY_MAX_BYTES = 104857600;

export type ZipEntryInfo = { path: string; dir: boolean; size: number; date?: Date };
export type ZipListing = { entries: ZipEntryInfo[]; files: number; total: number };

type Loaded = JSZip.JSZipObject & { _data?: { uncompressedSize?: number } };
type ChunkStream = {
  on(event: "data", fn: (chunk: Uint8Array) => void): ChunkStream;
  on(event: "error", fn: (e: unknown) => void): ChunkStream;
  on(event: "end", fn: () => void): ChunkStream;
  pause(): ChunkStream;
  resume(): ChunkStream;
};

const startsWithPK = (b: Uint8Array) => b.length >= 2 && b[0] === 0x50 && b[1] === 0x4b;
const isEncryptedError = (e: unknown) => /encrypt/i.test(e instanceof Error ? e.message : String(e));
const declaredSize = (f: Loaded) => (f.dir ? 0 : Math.max(0, f._data?.uncompressedSize ?? 0));
const baseName = (path: string) => path.split("/").filter(Boolean).pop() ?? path;

async function openZip(bytes: Uint8Array): Promise<JSZip> {
  const JSZip = await loadJsZip();
  return JSZip.loadAsync(bytes, { checkCRC32: false });
}

/**
 * The name and first bytes of a chosen file tested before the whole file is read: a .zip name
 * or the "PK" signature, and at least 4 bytes.
 */
export function checkZipHeader(name: string, head: Uint8Array): Outcome<object> {
  if (!/\.zip$/i.test(name) && !startsWithPK(head)) return fail("请选择 .zip 文件");
  if (head.length < 4 || !startsWithPK(head)) return fail("不是有效的 ZIP 文件");
  return { ok: true };
}

/** The entries of an archive for the list, sorted by path, with the file count and total size. */
export async function readZipPreview(name: string, bytes: Uint8Array): Promise<Outcome<ZipListing>> {
  const header = checkZipHeader(name, bytes);
  if (!header.ok) return header;
  if (bytes.length > ARCHIVE_MAX_BYTES) return fail(`「${name}」超过 20MB`);
  let zip: JSZip;
  try {
    zip = await openZip(bytes);
  } catch (e) {
    // The archive reader refuses the whole archive when any entry is encrypted.
    return fail(isEncryptedError(e) ? "暂不支持加密 ZIP，请先解除密码保护" : "ZIP 解析失败（可能已损坏）");
  }
  const loaded = Object.values(zip.files) as Loaded[];
  if (loaded.length === 0) return fail("这是空的 ZIP");
  const entries = loaded
    .map((f) => ({ path: f.name, dir: f.dir, size: declaredSize(f), date: f.date }))
    .sort((a, b) => a.path.localeCompare(b.path));
  const files = entries.filter((e) => !e.dir);
  if (files.length === 0) return fail("ZIP 内没有文件");
  return { ok: true, entries, files: files.length, total: files.reduce((s, e) => s + e.size, 0) };
}

export function zipSizeText(bytes: number | undefined): string {
  return bytes !== undefined && bytes >= 0 ? byteSizeText(bytes) : "-";
}

export function zipPreviewTitle(name: string, listing: Pick<ZipListing, "files" | "total">): string {
  return `${name}（${listing.files} 个文件 · ${zipSizeText(listing.total)}）`;
}

/** The detail after a file's path: its size, and its local date and time when known. */
export function zipEntryDetail(entry: ZipEntryInfo): string {
  return ` · ${zipSizeText(entry.size)}${entry.date ? ` · ${entry.date.toLocaleString()}` : ""}`;
}

export function exportedNote(n: number): string {
  return `已导出 ${n} 个文件`;
}

/** Inflates an entry chunk by chunk and stops as soon as it grows past the limit. */
function readBounded(file: JSZip.JSZipObject, limit: number): Promise<Uint8Array | "too large"> {
  return new Promise((resolve, reject) => {
    const chunks: Uint8Array[] = [];
    let total = 0;
    const stream = (file as unknown as { internalStream(type: "uint8array"): ChunkStream }).internalStream("uint8array");
    stream
      .on("data", (chunk) => {
        total += chunk.length;
        if (total > limit) {
          stream.pause();
          resolve("too large");
        } else chunks.push(chunk);
      })
      .on("error", reject)
      .on("end", () => resolve(concatBytes(chunks)))
      .resume();
  });
}

/**
 * One file of the archive, named by the last part of its path. An entry that says (or turns
 * out) to be larger than the limit is refused before it can fill the memory.
 */
export async function extractZipEntry(
  bytes: Uint8Array,
  path: string,
  limit = ZIP_ENTRY_MAX_BYTES,
): Promise<Outcome<{ name: string; bytes: Uint8Array }>> {
  let zip: JSZip;
  try {
    zip = await openZip(bytes);
  } catch (e) {
    return fail(isEncryptedError(e) ? "暂不支持加密 ZIP" : "ZIP 解析失败");
  }
  const file = zip.files[path] as Loaded | undefined;
  if (!file || file.dir) return fail("未找到该文件");
  const name = baseName(path);
  const tooLarge = fail(`「${name}」解压后超过 ${limit / 1048576}MB，无法在本机解压`);
  if (declaredSize(file) > limit) return tooLarge;
  try {
    const out = await readBounded(file, limit);
    return out === "too large" ? tooLarge : { ok: true, name, bytes: out };
  } catch {
    return fail("无法解压该文件（可能已加密）");
  }
}
