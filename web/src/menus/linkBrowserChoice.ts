import { readLinkBrowser, writeLinkBrowser } from "@/shell/preferences/linkBrowser";

/**
 * The user's link browser once the installed ones are known: a stored browser that is neither
 * "system" nor installed is replaced by "system" for the user.
 */
export function settleLinkBrowser(uid: string | null, installedIds: readonly string[]): string {
  const stored = readLinkBrowser(uid);
  if (stored === "system" || installedIds.includes(stored)) return stored;
  writeLinkBrowser("system", uid);
  return "system";
}

/** The user's link browser as it may be used now, without storing anything. */
export function usableLinkBrowser(uid: string | null, installedIds: readonly string[]): string {
  const stored = readLinkBrowser(uid);
  return stored === "system" || installedIds.includes(stored) ? stored : "system";
}
