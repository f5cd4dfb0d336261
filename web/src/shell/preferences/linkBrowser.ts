import { readStored, writeStored } from "@/shell/storage";
import { userKey } from "@/shell/preferences/userKey";
import { listInstalledBrowsers, type InstalledBrowser } from "@/window/shellCommands";

export type { InstalledBrowser };

/** The browsers a link can open in, in menu order. */
export const linkBrowsers: readonly { id: string; name: string }[] = [
  { id: "system", name: "系统默认" },
  { id: "chrome", name: "Chrome" },
  { id: "safari", name: "Safari" },
  { id: "firefox", name: "Firefox" },
  { id: "edge", name: "Edge" },
];

const browserKey = (uid?: string | null) => `vantu.ui.browser.${userKey(uid)}`;

const onWindows = () => /Windows/.test(navigator.userAgent);

export function readLinkBrowser(uid?: string | null): string {
  const stored = (readStored(browserKey(uid)) ?? "").trim();
  return stored || "system";
}

export function writeLinkBrowser(id: string, uid?: string | null): void {
  writeStored(browserKey(uid), id);
}

/** The installed browsers; an empty list when the query fails or answers nonsense. */
export async function fetchInstalledBrowsers(): Promise<InstalledBrowser[]> {
  try {
    const answer = await listInstalledBrowsers();
    return Array.isArray(answer) ? (answer as InstalledBrowser[]) : [];
  } catch {
    return [];
  }
}

export function linkBrowserChoices(installedIds: readonly string[]): string[] {
  if (!onWindows()) return linkBrowsers.map((b) => b.id);
  const installed = linkBrowsers
    .filter((b) => b.id !== "system" && b.id !== "safari" && installedIds.includes(b.id))
    .map((b) => b.id);
  return installed.length ? ["system", ...installed] : [];
}

export function linkBrowserLabel(id: string, installedIds: readonly string[]): string {
  if (id === "system") return "系统默认";
  const name = linkBrowsers.find((b) => b.id === id)?.name ?? id;
  return installedIds.includes(id) ? name : `${name}（未安装）`;
}

/** The application that opens links for a browser choice; none for the system default. */
export function linkBrowserApp(id: string, installed: readonly InstalledBrowser[]): string | null {
  if (!id || id === "system") return null;
  return installed.find((b) => b.id === id)?.app ?? null;
}
