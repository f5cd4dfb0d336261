// How tools round and write numbers.

/** The nearest integer, halves going towards positive infinity (−2.5 → −2). */
export function roundHalfUp(x: number): number {
  return Math.round(x);
}

/** Fixed notation with n decimals, rounded as the standard number-to-fixed conversion does. */
export function fixedText(x: number, decimals: number): string {
  return x.toFixed(decimals);
}

/** The shortest decimal that reads back as the same double. */
export function shortestText(x: number): string {
  return String(x);
}

/** A byte count: "{n} B" below 1 KiB, "{n.n} KB" below 1 MiB, else "{n.nn} MB". */
export function byteSizeText(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 * 1024) return `${fixedText(bytes / 1024, 1)} KB`;
  return `${fixedText(bytes / (1024 * 1024), 2)} MB`;
}
