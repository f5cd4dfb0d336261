import { currentUid, showAuthToast } from "@/auth/authStore";
import { opener } from "@/shell/native";
import { fetchInstalledBrowsers, linkBrowserApp, readLinkBrowser } from "@/shell/preferences/linkBrowser";

/** Opens a web address in the user's chosen browser, else the default one; never rejects. */
export async function openExternalUrl(address: string): Promise<void> {
  const url = address.trim();
  if (!url) return;
  const preferred = readLinkBrowser(currentUid());
  const app = preferred === "system" ? null : linkBrowserApp(preferred, await fetchInstalledBrowsers());
  if (app) {
    try {
      await opener.openUrl(url, app);
      return;
    } catch {
      /* the chosen browser failed: fall back to the default one below */
    }
  }
  try {
    await opener.openUrl(url);
    if (app) showAuthToast("没打开，已用系统浏览器");
  } catch {
    showAuthToast("没打开");
  }
}
