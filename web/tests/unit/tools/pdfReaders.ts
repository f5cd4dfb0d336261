// The independent PDF readers the tests check the tools' outputs with (Debian's qpdf and
// poppler-utils): each runs on the bytes written to a temporary file.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

function withFile<T>(bytes: Uint8Array, use: (file: string) => T): T {
  const dir = mkdtempSync(join(tmpdir(), "vantu-pdf-"));
  try {
    const file = join(dir, "input.pdf");
    writeFileSync(file, bytes);
    return use(file);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** `qpdf --check`: its exit status and report. A sound file exits 0 and reports no errors. */
export function qpdfCheck(bytes: Uint8Array): { status: number | null; output: string } {
  return withFile(bytes, (file) => {
    const run = spawnSync("qpdf", ["--check", file], { encoding: "utf8" });
    return { status: run.status, output: `${run.stdout}${run.stderr}` };
  });
}

/** `pdfinfo` as key → value; with `pages`, the per-page lines ("Page    1 size", "Page    1 rot") too. */
export function pdfinfo(bytes: Uint8Array, pages?: number): Record<string, string> {
  const args = pages ? ["-f", "1", "-l", String(pages)] : [];
  const out = withFile(bytes, (file) => execFileSync("pdfinfo", [...args, file], { encoding: "utf8" }));
  const info: Record<string, string> = {};
  for (const line of out.split("\n")) {
    const at = line.indexOf(":");
    if (at > 0) info[line.slice(0, at).replace(/\s+/g, " ").trim()] = line.slice(at + 1).trim();
  }
  return info;
}

/** `pdftotext -layout` of one page (1-based) or of all pages. */
export function pdftotext(bytes: Uint8Array, page?: number): string {
  const range = page ? ["-f", String(page), "-l", String(page)] : [];
  return withFile(bytes, (file) => execFileSync("pdftotext", [...range, "-layout", file, "-"], { encoding: "utf8" }));
}

/** `pdfimages -list`: one record per image with its page, width, height and encoding. */
export function pdfimagesList(bytes: Uint8Array): { page: number; width: number; height: number; enc: string }[] {
  const out = withFile(bytes, (file) => execFileSync("pdfimages", ["-list", file], { encoding: "utf8" }));
  return out
    .split("\n")
    .slice(2)
    .filter((line) => line.trim())
    .map((line) => {
      const [page, , , width, height, , , , enc] = line.trim().split(/\s+/);
      return { page: Number(page), width: Number(width), height: Number(height), enc };
    });
}
