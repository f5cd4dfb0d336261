// Reads the small committed pictures under tests/fixtures (see the README there for how
// they were made) and runs ImageMagick, the independent reader the picture tests check with.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function fixture(name: string): Uint8Array<ArrayBuffer> {
  return new Uint8Array(readFileSync(join(__dirname, "..", "fixtures", name)));
}

/** `identify -format FORMAT` over the bytes, written to a temporary file with the given suffix. */
export function identify(bytes: Uint8Array, suffix: string, format: string): string {
  const dir = mkdtempSync(join(tmpdir(), "vantu-identify-"));
  try {
    const file = join(dir, `input${suffix}`);
    writeFileSync(file, bytes);
    return execFileSync("identify", ["-format", format, file], { encoding: "utf8" });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
