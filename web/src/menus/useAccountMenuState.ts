// The account menu's local state: the user's preferences, launch at login, and the two checks.
import { useEffect, useRef, useState } from "react";
import { showAuthToast } from "@/auth/authStore";
import { catalogStatus, navStore } from "@/navigation";
import { settleLinkBrowser } from "@/menus/linkBrowserChoice";
import { autostart } from "@/shell/native";
import { fetchInstalledBrowsers, readLinkBrowser, writeLinkBrowser } from "@/shell/preferences/linkBrowser";
import type { ColorId } from "@/shell/preferences/panelColors";
import {
  readUiColor,
  readUiFontSize,
  writeUiColor,
  writeUiFontSize,
  type FontSize,
} from "@/shell/preferences/uiPreferences";
import { runManualUpdateCheck } from "@/update";

/** Colour, font size and link browser of the user (or the guest), re-read when the uid changes. */
export function useAccountPreferences(uid: string | null) {
  const [colorId, setColorId] = useState<ColorId>(() => readUiColor(uid));
  const [fontSize, setFontSize] = useState<FontSize>(() => readUiFontSize(uid));
  const [browser, setBrowser] = useState(() => readLinkBrowser(uid));
  const [installed, setInstalled] = useState<string[]>([]);

  useEffect(() => {
    let live = true;
    setColorId(readUiColor(uid));
    setFontSize(readUiFontSize(uid));
    setBrowser(readLinkBrowser(uid));
    void fetchInstalledBrowsers().then((list) => {
      if (!live) return;
      const ids = list.map((b) => b.id);
      setInstalled(ids);
      setBrowser(settleLinkBrowser(uid, ids));
    });
    return () => {
      live = false;
    };
  }, [uid]);

  return {
    colorId,
    fontSize,
    browser,
    installed,
    chooseColor(next: ColorId) {
      setColorId(next);
      writeUiColor(next, uid);
    },
    chooseFontSize(next: FontSize) {
      setFontSize(next);
      writeUiFontSize(next, uid);
    },
    chooseBrowser(next: string) {
      if (next !== "system" && !installed.includes(next)) return;
      setBrowser(next);
      writeLinkBrowser(next, uid);
    },
  };
}

/** Launch at login inside the desktop shell: enabled (false until known) and busy. */
export function useLaunchAtLogin(inShell: boolean) {
  const [enabled, setEnabled] = useState(false);
  const [busy, setBusy] = useState(false);
  const busyNow = useRef(false);

  useEffect(() => {
    if (!inShell) return;
    let live = true;
    autostart
      .isEnabled()
      .then((on) => live && setEnabled(on === true))
      .catch(() => live && setEnabled(false));
    return () => {
      live = false;
    };
  }, [inShell]);

  const toggle = async () => {
    if (busyNow.current) return;
    busyNow.current = true;
    setBusy(true);
    try {
      await (enabled ? autostart.disable() : autostart.enable());
      setEnabled(!enabled);
    } catch {
      showAuthToast("开机自启设置失败");
    } finally {
      busyNow.current = false;
      setBusy(false);
    }
  };
  return { enabled, busy, toggle };
}

/** A click-started task that runs once at a time: `running` while it runs. */
function useSingleRun(task: () => Promise<void>) {
  const [running, setRunning] = useState(false);
  const runningNow = useRef(false);
  const start = async () => {
    if (runningNow.current) return;
    runningNow.current = true;
    setRunning(true);
    try {
      await task();
    } finally {
      runningNow.current = false;
      setRunning(false);
    }
  };
  return { running, start };
}

export function useManualUpdateCheck() {
  return useSingleRun(() => runManualUpdateCheck(showAuthToast));
}

function statusLabel(catalogVersion: string | null): string {
  const status = catalogStatus();
  return status.updatedAt || catalogVersion || status.version || "未加载";
}

/** The catalogue's label and its check. */
export function useCatalogCheck() {
  const catalogVersion = navStore((s) => s.catalogVersion);
  const [label, setLabel] = useState(() => statusLabel(catalogVersion));
  useEffect(() => setLabel(statusLabel(catalogVersion)), [catalogVersion]);

  const check = useSingleRun(async () => {
    try {
      const answer = await navStore.getState().checkCatalogUpdate();
      const next = answer.updatedAt || answer.version;
      setLabel(next);
      showAuthToast(`目录已更新到 ${next}`);
    } catch {
      showAuthToast("目录更新失败，请稍后再试");
    }
  });
  return { label, ...check };
}
