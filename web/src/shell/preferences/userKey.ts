/** The storage suffix of a user's own preferences: the trimmed uid, or "guest". */
export function userKey(uid?: string | null): string {
  const trimmed = (uid ?? "").trim();
  return trimmed || "guest";
}
