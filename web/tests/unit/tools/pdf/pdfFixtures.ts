// PDFs made for the tests with pdf-lib: pages of a given size, each with its own line of text,
// optionally stored turned; an encrypted copy is made by qpdf.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { degrees, PDFDocument, StandardFonts } from "pdf-lib";

export type FixturePage = { text?: string; rotation?: number; size?: [number, number] };

/** One page per entry; a number makes that many A4 pages reading "Page 1", "Page 2", …. */
export async function makePdf(pages: number | FixturePage[], meta: { title?: string; author?: string } = {}): Promise<Uint8Array> {
  const list: FixturePage[] = typeof pages === "number" ? Array.from({ length: pages }, (_, i) => ({ text: `Page ${i + 1}` })) : pages;
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (const spec of list) {
    const page = doc.addPage(spec.size ?? [595.28, 841.89]);
    if (spec.text) page.drawText(spec.text, { x: 72, y: 720, size: 24, font });
    if (spec.rotation) page.setRotation(degrees(spec.rotation));
  }
  if (meta.title) doc.setTitle(meta.title);
  if (meta.author) doc.setAuthor(meta.author);
  return doc.save();
}

/** The document encrypted with a user password by qpdf. */
export function encrypted(bytes: Uint8Array): Uint8Array {
  const dir = mkdtempSync(join(tmpdir(), "vantu-enc-"));
  try {
    writeFileSync(join(dir, "in.pdf"), bytes);
    execFileSync("qpdf", ["--encrypt", "user", "owner", "256", "--", join(dir, "in.pdf"), join(dir, "out.pdf")]);
    return new Uint8Array(readFileSync(join(dir, "out.pdf")));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
