// Opening web, mail and telephone addresses outside the page.
import { invokeNative } from "@/shell/bridge";

/**
 * Opens the address in the default browser, or in the named one (its application name from the
 * installed-browser list, for example "Google Chrome"). Rejects for an address outside
 * http(s)/mailto/tel, for a browser that is not installed, or when nothing could open it.
 */
export const openUrl = (url: string, app?: string) => invokeNative<void>("opener|open_url", { url, with: app });
