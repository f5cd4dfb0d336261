export const GARBLE_ENCODINGS = ["utf-8", "gbk", "gb18030", "big5"] as const;

export type GarbleCandidate = { encoding: string; text: string; score: number };

function isCjk(code: number): boolean {
  return (
    (code >= 0x4e00 && code <= 0x9fff) ||
    (code >= 0x3400 && code <= 0x4dbf) ||
    (code >= 0xf900 && code <= 0xfaff)
  );
}

/** Share of CJK ideographs, minus a penalty per replacement character. */
export function garbleScore(text: string): number {
  const chars = Array.from(text);
  const n = chars.length;
  if (n === 0) return -1e9;
  let cjk = 0;
  let replaced = 0;
  for (const ch of chars) {
    const code = ch.codePointAt(0)!;
    if (isCjk(code)) cjk++;
    else if (code === 0xfffd) replaced++;
  }
  return (cjk / n) * 100 - 20 * replaced - (replaced > 0.3 * n ? 50 : 0);
}

function decoderFor(encoding: string): TextDecoder | null {
  try {
    return new TextDecoder(encoding, { ignoreBOM: true });
  } catch {
    return null; // this platform lacks the encoding
  }
}

/**
 * Treats each UTF-16 unit as one byte (its low 8 bits), as text that was decoded as
 * Latin-1 by mistake, and decodes those bytes with each candidate encoding.
 * Sorted best first; identical decodings appear once.
 */
export function garbleCandidates(text: string): GarbleCandidate[] {
  const units = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) units[i] = text.charCodeAt(i) & 0xff;
  const seen = new Set<string>();
  const out: GarbleCandidate[] = [];
  for (const encoding of GARBLE_ENCODINGS) {
    const decoder = decoderFor(encoding);
    if (!decoder) continue;
    const decoded = decoder.decode(units);
    if (seen.has(decoded)) continue;
    seen.add(decoded);
    out.push({ encoding, text: decoded, score: garbleScore(decoded) });
  }
  return out.sort((a, b) => b.score - a.score);
}

/** The best candidate is trusted only with a score of at least 5 and no U+FFFD. */
export function garbleReliable(candidates: GarbleCandidate[]): boolean {
  const best = candidates[0];
  return best !== undefined && best.score >= 5 && !best.text.includes("\ufffd");
}

export function garbleScoreText(score: number): string {
  return score.toFixed(1);
}
