/** Archive helpers shared by every tool that packs its results into a ZIP. */
import { loadJsZip } from "../kit/libraries";

export type ArchiveEntry = { name: string; bytes: Uint8Array | Blob | string };

/** A ZIP of the entries in order, compressed; the names must already be unique. */
export async function zipEntries(entries: readonly ArchiveEntry[]): Promise<Uint8Array> {
  const JSZip = await loadJsZip();
  const zip = new JSZip();
  for (const e of entries) zip.file(e.name, e.bytes);
  return zip.generateAsync({ type: "uint8array", compression: "DEFLATE" });
}

/**
 * Names made unique inside one archive, so that no entry overwrites another: a repeated
 * name gets " (2)", " (3)" … before its extension.
 */
export function uniqueNames(names: readonly string[]): string[] {
  const taken = new Set<string>();
  return names.map((name) => {
    let candidate = name;
    const dot = name.lastIndexOf(".");
    const [stem, ext] = dot > 0 ? [name.slice(0, dot), name.slice(dot)] : [name, ""];
    for (let i = 2; taken.has(candidate); i++) candidate = `${stem} (${i})${ext}`;
    taken.add(candidate);
    return candidate;
  });
}
