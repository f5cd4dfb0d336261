import { concatBytes } from "../codec/bytes";

/** One page: a JPEG of the given pixel size drawn at (x, y) with size w × h on a W × H page, in points. */
export type PdfImagePage = {
  jpeg: Uint8Array;
  pixelWidth: number;
  pixelHeight: number;
  pageWidth: number;
  pageHeight: number;
  x: number;
  y: number;
  width: number;
  height: number;
};

const ascii = (text: string) => Uint8Array.from(text, (c) => c.charCodeAt(0));

/**
 * A PDF 1.4 file of one JPEG per page: catalogue, page tree, then three objects per page
 * (page, content stream, image), the cross-reference table and the trailer.
 */
export function writeImagePdf(pages: readonly PdfImagePage[]): Uint8Array {
  const parts: Uint8Array[] = [];
  const offsets: number[] = [0];
  let length = 0;
  const put = (piece: Uint8Array | string) => {
    const bytes = typeof piece === "string" ? ascii(piece) : piece;
    parts.push(bytes);
    length += bytes.length;
  };
  const object = (n: number, ...body: (Uint8Array | string)[]) => {
    offsets[n] = length;
    put(`${n} 0 obj\n`);
    body.forEach(put);
    put("\nendobj\n");
  };

  put("%PDF-1.4\n");
  put(Uint8Array.of(0x25, 0xe2, 0xe3, 0xcf, 0xd3, 0x0a));
  object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  const kids = pages.map((_, i) => `${3 + 3 * i} 0 R`).join(" ");
  object(2, `<< /Type /Pages /Count ${pages.length} /Kids [${kids}] >>`);
  pages.forEach((page, i) => {
    const p = 3 + 3 * i;
    const box = `[0 0 ${page.pageWidth.toFixed(2)} ${page.pageHeight.toFixed(2)}]`;
    object(p, `<< /Type /Page /Parent 2 0 R /MediaBox ${box} /Resources << /XObject << /Im${i} ${p + 2} 0 R >> >> /Contents ${p + 1} 0 R >>`);
    const [w, h, x, y] = [page.width, page.height, page.x, page.y].map((v) => v.toFixed(4));
    const content = `q\n${w} 0 0 ${h} ${x} ${y} cm\n/Im${i} Do\nQ\n`;
    object(p + 1, `<< /Length ${content.length} >>\nstream\n${content}endstream`);
    object(
      p + 2,
      `<< /Type /XObject /Subtype /Image /Width ${page.pixelWidth} /Height ${page.pixelHeight} /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length ${page.jpeg.length} >>\nstream\n`,
      page.jpeg,
      "\nendstream",
    );
  });

  const xrefAt = length;
  const count = 3 * pages.length + 3;
  put(`xref\n0 ${count}\n0000000000 65535 f \n`);
  for (let n = 1; n < count; n++) put(`${String(offsets[n]).padStart(10, "0")} 00000 n \n`);
  put(`trailer\n<< /Size ${count} /Root 1 0 R >>\nstartxref\n${xrefAt}\n%%EOF\n`);
  return concatBytes(parts);
}
