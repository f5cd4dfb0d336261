import { hexOf } from "../codec/bytes";
import { fail, type Outcome } from "../result";
import { loadMd5, SHA_NAMES } from "./hashUuid";

export const FILE_DIGESTS = [
  { id: "md5", label: "MD5" },
  { id: "sha-1", label: "SHA-1" },
  { id: "sha-256", label: "SHA-256" },
  { id: "sha-512", label: "SHA-512" },
] as const;
export type FileDigest = (typeof FILE_DIGESTS)[number]["id"];
export const DEFAULT_FILE_DIGESTS: FileDigest[] = ["md5", "sha-256"];

export const FILE_HASH_LIMIT = 536870912;
export const LARGE_FILE_WARNING_AT = 268435456;
export const MD5_SLICE = 4194304;
export const LARGE_FILE_WARNING = "大文件建议只算 MD5";
export const FILE_READ_FAILED = "文件读取失败";

export type FileDigestResult = { algo: FileDigest; hex: string; ms: number };
export type FileDigests = { results: FileDigestResult[]; warning?: string };

/** A click removes a chosen algorithm or appends an unchosen one at the end. */
export function toggleFileDigest(chosen: FileDigest[], id: FileDigest): FileDigest[] {
  return chosen.includes(id) ? chosen.filter((a) => a !== id) : [...chosen, id];
}

/** "n B", then KB with 1 decimal, MB and GB with 2. */
export function fileSizeText(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 ** 2) return `${(bytes / 1024).toFixed(1)} KB`;
  if (bytes < 1024 ** 3) return `${(bytes / 1024 ** 2).toFixed(2)} MB`;
  return `${(bytes / 1024 ** 3).toFixed(2)} GB`;
}

export function progressText(fraction: number): string {
  return `进度 ${Math.round(fraction * 100)}%`;
}

/** The checks made on a chosen file before any byte is read: an error, or the optional warning. */
export function checkFileDigests(
  size: number,
  algorithms: FileDigest[],
): { error: string } | { warning?: string } {
  if (algorithms.length === 0) return { error: "请至少选择一种算法" };
  if (size > FILE_HASH_LIMIT) return { error: `文件超过 ${FILE_HASH_LIMIT / 1024 / 1024}MB，请缩小后再算` };
  if (size > LARGE_FILE_WARNING_AT && algorithms.some((a) => a !== "md5")) return { warning: LARGE_FILE_WARNING };
  return {};
}

/**
 * Digests a local file. MD5 runs over 4 MiB slices so that progress can be shown and
 * memory stays bounded; the SHA digests need the whole file in memory once. An aborted run
 * stops at the next slice or digest and ends as a failure.
 */
export async function fileDigests(
  file: Blob | null,
  algorithms: FileDigest[],
  onProgress: (fraction: number) => void = () => {},
  signal?: AbortSignal,
): Promise<Outcome<FileDigests>> {
  if (!file) return fail("请先选择文件");
  const checked = checkFileDigests(file.size, algorithms);
  if ("error" in checked) return fail(checked.error);
  const hexes = new Map<FileDigest, { hex: string; ms: number }>();
  try {
    if (algorithms.includes("md5")) {
      const started = performance.now();
      const hasher = (await loadMd5()).create();
      for (let at = 0; at < file.size; at += MD5_SLICE) {
        signal?.throwIfAborted();
        hasher.update(await file.slice(at, at + MD5_SLICE).arrayBuffer());
        onProgress(Math.min(at + MD5_SLICE, file.size) / file.size);
      }
      if (file.size === 0) onProgress(1);
      hexes.set("md5", { hex: hasher.hex(), ms: Math.round(performance.now() - started) });
    }
    const shas = algorithms.filter((a) => a !== "md5") as Exclude<FileDigest, "md5">[];
    if (shas.length > 0) {
      signal?.throwIfAborted();
      // A view over the bytes: accepted whichever realm made the buffer.
      const whole = new Uint8Array(await file.arrayBuffer());
      for (const algo of shas) {
        signal?.throwIfAborted();
        const started = performance.now();
        const digest = await crypto.subtle.digest(SHA_NAMES[algo], whole);
        hexes.set(algo, { hex: hexOf(new Uint8Array(digest)), ms: Math.round(performance.now() - started) });
      }
    }
  } catch {
    return fail(FILE_READ_FAILED);
  }
  const results = algorithms.map((algo) => ({ algo, ...hexes.get(algo)! }));
  return { ok: true, results, ...checked };
}
