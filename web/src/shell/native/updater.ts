// The updater: asks the update feed for a newer version, then downloads the package (its
// signature is verified by the shell) and installs it.
import { invokeNative } from "@/shell/bridge";

export type Update = {
  /** Resource id of the pending update in the shell. */
  rid: number;
  currentVersion: string;
  version: string;
  date: string;
  body: string;
  download(): Promise<void>;
  install(): Promise<void>;
  downloadAndInstall(): Promise<void>;
};

type Found = Omit<Update, "download" | "install" | "downloadAndInstall">;

/** The newer version the feed offers, or null when there is none. */
export async function check(): Promise<Update | null> {
  const found = await invokeNative<Found | null>("updater|check");
  if (!found) return null;
  const { rid } = found;
  return {
    ...found,
    download: () => invokeNative<void>("updater|download", { rid }),
    install: () => invokeNative<void>("updater|install", { rid }),
    downloadAndInstall: () => invokeNative<void>("updater|download_and_install", { rid }),
  };
}
