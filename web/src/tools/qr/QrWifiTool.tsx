import { useState } from "react";
import {
  TextField,
  ToolButtonRow,
  ToolCheckbox,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolOptions,
  ToolPrimaryButton,
  ToolSecondaryButton,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { DEFAULT_WIFI, WIFI_SECURITY_OPTIONS, wifiPayload, type WifiSettings } from "./qrWifi";
import { QrPicture, usePayloadCode } from "./QrParts";

/** WiFi 二维码: a join-network code that phones' cameras understand. */
export default function QrWifiTool({ initialInput }: ToolProps) {
  const [settings, setSettings] = useState<WifiSettings>(() => ({ ...DEFAULT_WIFI, ssid: initialInput || DEFAULT_WIFI.ssid }));
  const { made, message, generate } = usePayloadCode();
  const { status, copy } = useCopyStatus();
  const set = (change: Partial<WifiSettings>) => setSettings({ ...settings, ...change });
  return (
    <ToolFrame>
      <TextField label="网络名称（SSID）" value={settings.ssid} onChange={(ssid) => set({ ssid })} />
      <TextField
        label="密码"
        className="font-mono"
        disabled={settings.security === "nopass"}
        value={settings.password}
        onChange={(password) => set({ password })}
      />
      <ToolOptions label="加密方式" options={WIFI_SECURITY_OPTIONS} value={settings.security} onChange={(security) => set({ security })} />
      <ToolCheckbox label="隐藏网络" checked={settings.hidden} onChange={(hidden) => set({ hidden })} />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => generate(wifiPayload(settings))}>生成</ToolPrimaryButton>
        {made ? <ToolSecondaryButton onClick={() => copy(made.payload)}>复制字符串</ToolSecondaryButton> : null}
        <ToolCopyStatus status={status} />
      </ToolButtonRow>
      <ToolError message={message} />
      {made ? (
        <QrPicture src={made.image} alt="Wi-Fi 二维码" size={256} fileName="wifi-qr.png" payload={{ label: "WiFi 字符串", text: made.payload }} />
      ) : null}
      <ToolNote>扫码后手机会提示加入网络，不会自动连接；iOS 相机可直接识别</ToolNote>
    </ToolFrame>
  );
}
