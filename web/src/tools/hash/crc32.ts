import { utf8Bytes } from "../codec/bytes";

export type HexCase = "upper" | "lower";
export type Crc = { hex: string; decimal: number };
export type CrcLines = {
  total: Crc;
  lines: { number: number; hex: string }[];
  /** What "复制" copies in line mode. */
  summaryText: string;
};

export const CRC32_SAMPLE = "123456789";

const TABLE = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

/** CRC-32/ISO-HDLC (the one zip and PNG use). */
export function crc32(bytes: Uint8Array): number {
  let c = 0xffffffff;
  for (const b of bytes) c = TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function describe(value: number, letterCase: HexCase): Crc {
  const hex = value.toString(16).padStart(8, "0");
  return { hex: letterCase === "upper" ? hex.toUpperCase() : hex, decimal: value };
}

export function crc32Text(text: string, letterCase: HexCase): Crc {
  return describe(crc32(utf8Bytes(text)), letterCase);
}

/** What "复制" copies in whole mode: the hex and the decimal on two lines. */
export function crc32WholeCopyText(crc: Crc): string {
  return `${crc.hex}\n${crc.decimal}`;
}

/** One CRC per line (LF or CR LF), plus the whole text's. */
export function crc32Lines(text: string, letterCase: HexCase): CrcLines {
  const total = crc32Text(text, letterCase);
  const lines = text.split(/\r?\n/).map((line, i) => ({ number: i + 1, hex: crc32Text(line, letterCase).hex }));
  const summaryText = [...lines.map((l) => `L${l.number}: ${l.hex}`), `整体: ${total.hex}`].join("\n");
  return { total, lines, summaryText };
}
