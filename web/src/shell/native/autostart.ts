// Launch at login. Enabled means the login item exists.
import { invokeNative } from "@/shell/bridge";

export const enable = () => invokeNative<void>("autostart|enable");
export const disable = () => invokeNative<void>("autostart|disable");
export const isEnabled = () => invokeNative<boolean>("autostart|is_enabled");
