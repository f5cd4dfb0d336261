import { fail, type Outcome } from "../result";

export type WifiSecurity = "WPA" | "WEP" | "nopass";
export type WifiSettings = { ssid: string; password: string; security: WifiSecurity; hidden: boolean };

export const WIFI_SECURITY_OPTIONS: { id: WifiSecurity; label: string }[] = [
  { id: "WPA", label: "WPA/WPA2/WPA3" },
  { id: "WEP", label: "WEP" },
  { id: "nopass", label: "无密码" },
];
export const DEFAULT_WIFI: WifiSettings = { ssid: "Home", password: "12345678", security: "WPA", hidden: false };
export const SSID_LIMIT = 32;
export const WIFI_PASSWORD_LIMIT = 63;

/** A backslash before every backslash, ";", ",", ":" and double quote. */
export function escapeWifi(text: string): string {
  return text.replace(/[\\;,:"]/g, (c) => "\\" + c);
}

export type WifiPayload = { payload: string; warning?: string };

/** The join-network text scanners understand; fields are used as typed once checked. */
export function wifiPayload(settings: WifiSettings): Outcome<WifiPayload> {
  const { ssid, password, security, hidden } = settings;
  if (!ssid.trim()) return fail("请填写网络名称（SSID）");
  const secured = security !== "nopass";
  if (secured && !password) return fail("加密网络必须填写密码");
  let warning: string | undefined;
  if ([...ssid].length > SSID_LIMIT) warning = `SSID 超过 ${SSID_LIMIT} 字符，部分设备可能无法识别`;
  else if (secured && [...password].length > WIFI_PASSWORD_LIMIT)
    warning = `密码超过 ${WIFI_PASSWORD_LIMIT} 字符，部分设备可能无法识别`;
  const payload = secured
    ? `WIFI:T:${security};S:${escapeWifi(ssid)};P:${escapeWifi(password)}${hidden ? ";H:true" : ""};;`
    : `WIFI:T:nopass;S:${escapeWifi(ssid)};;`;
  return { ok: true, payload, ...(warning ? { warning } : {}) };
}
