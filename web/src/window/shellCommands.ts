import { invokeCommand } from "@/shell/invokeCommand";

export type InstalledBrowser = { id: string; label: string; app: string };

export function pingNative(): Promise<unknown> {
  return invokeCommand("settings_ping");
}

export function listInstalledBrowsers(): Promise<unknown> {
  return invokeCommand("list_installed_browsers");
}
