import { fail, type Outcome } from "../result";
import { loadJsZip } from "../kit/libraries";
import { zipEntries } from "./archive";

/** Archives are held in memory whole, so they get the same cap as the other file tools. */
export const ARCHIVE_MAX_BYTES = 20971520;
export const ZIP_FILE_NAME = "vantu.zip";
export const ZIP_ACCEPT = ".zip,application/zip";

export function checkArchiveSize(file: { name: string; size: number }): Outcome<object> {
  return file.size > ARCHIVE_MAX_BYTES ? fail(`「${file.name}」超过 20MB`) : { ok: true };
}

/** Every chosen file under its own name in a new archive. */
export async function packFiles(files: readonly { name: string; bytes: Uint8Array }[]): Promise<Outcome<{ bytes: Uint8Array; names: string[] }>> {
  const total = files.reduce((s, f) => s + f.bytes.length, 0);
  if (total > ARCHIVE_MAX_BYTES) return fail("所选文件合计超过 20MB");
  return { ok: true, bytes: await zipEntries(files), names: files.map((f) => f.name) };
}

/** The paths of all entries, folders included, in the archive's order; null when it cannot be read. */
export async function listArchive(bytes: Uint8Array): Promise<string[] | null> {
  if (bytes.length > ARCHIVE_MAX_BYTES) return null;
  try {
    const JSZip = await loadJsZip();
    const zip = await JSZip.loadAsync(bytes);
    return Object.keys(zip.files);
  } catch {
    return null;
  }
}
