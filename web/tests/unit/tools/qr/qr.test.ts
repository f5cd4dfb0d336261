// @vitest-environment node
import { describe, expect, it } from "vitest";
import { DEFAULT_WIFI, wifiPayload, type WifiSettings } from "@/tools/qr/qrWifi";
import { EMPTY_CONTACT, vcardPayload, type Contact } from "@/tools/qr/qrVcard";
import { qrText } from "@/tools/qr/qrcode";
import { barcodeRejected, barcodeText } from "@/tools/qr/barcode";

/** Encodes with the qrcode library and reads the modules back with jsQR, as a phone would. */
async function roundTrip(payload: string): Promise<string | undefined> {
  const { create } = await import("qrcode");
  const { default: jsQR } = await import("jsqr");
  const { modules } = create(payload, { errorCorrectionLevel: "M" });
  const scale = 4;
  const quiet = 4;
  const side = (modules.size + 2 * quiet) * scale;
  const pixels = new Uint8ClampedArray(side * side * 4).fill(255);
  for (let y = 0; y < side; y++)
    for (let x = 0; x < side; x++) {
      const row = Math.floor(y / scale) - quiet;
      const col = Math.floor(x / scale) - quiet;
      const inside = row >= 0 && col >= 0 && row < modules.size && col < modules.size;
      if (inside && modules.get(row, col)) pixels.fill(0, (y * side + x) * 4, (y * side + x) * 4 + 3);
    }
  return jsQR(pixels, side, side)?.data;
}

describe("qr-wifi", () => {
  const wifi = (over: Partial<WifiSettings>) => wifiPayload({ ...DEFAULT_WIFI, ...over });

  it.each([
    [{ ssid: "My;Net", password: "a:b", hidden: true }, "WIFI:T:WPA;S:My\\;Net;P:a\\:b;H:true;;"],
    [{ security: "nopass", hidden: true }, "WIFI:T:nopass;S:Home;;"],
    [{ security: "WEP", password: "p\\w,\"x\"" }, 'WIFI:T:WEP;S:Home;P:p\\\\w\\,\\"x\\";;'],
    [{ ssid: " 咖啡 ", password: " 1 " }, "WIFI:T:WPA;S: 咖啡 ;P: 1 ;;"],
  ] as const)("%j gives %s", (over, payload) => {
    expect(wifi(over)).toEqual({ ok: true, payload });
  });

  it.each([
    [{ ssid: "  " }, "请填写网络名称（SSID）"],
    [{ password: "" }, "加密网络必须填写密码"],
    [{ security: "WEP", password: "" }, "加密网络必须填写密码"],
  ] as const)("%j fails with %s", (over, error) => {
    expect(wifi(over)).toEqual({ ok: false, error });
  });

  it.each([
    [{ ssid: "s".repeat(33), password: "p".repeat(64) }, "SSID 超过 32 字符，部分设备可能无法识别"],
    [{ password: "p".repeat(64) }, "密码超过 63 字符，部分设备可能无法识别"],
    [{ ssid: "s".repeat(32), password: "p".repeat(63) }, undefined],
    [{ security: "nopass", password: "p".repeat(64) }, undefined],
  ] as const)("warns for %j", (over, warning) => {
    const r = wifi(over);
    expect(r.ok && r.warning).toBe(warning);
  });

  it("survives a QR round trip", async () => {
    const r = wifi({ ssid: "咖啡;店", password: 'p"w', hidden: true });
    if (!r.ok) throw new Error(r.error);
    expect(await roundTrip(r.payload)).toBe(r.payload);
  });
});

describe("qr-vcard", () => {
  const card = (over: Partial<Contact>) => vcardPayload({ ...EMPTY_CONTACT, name: "张三", ...over });

  it("writes only the name when nothing else is given", () => {
    expect(card({})).toEqual({ ok: true, payload: "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:张三\r\nEND:VCARD" });
  });

  it("writes every field in order, trimmed and escaped", () => {
    const r = card({
      name: " 张三 ",
      org: "甲;乙",
      title: "工程师",
      phone: "13800000000",
      email: "a@b.cn",
      url: "https://x.cn/?a=1,2",
      address: "北京, 朝阳\n\\3 号",
    });
    expect(r.ok && r.payload.split("\r\n")).toEqual([
      "BEGIN:VCARD",
      "VERSION:3.0",
      "FN:张三",
      "ORG:甲\\;乙",
      "TITLE:工程师",
      "TEL;TYPE=CELL:13800000000",
      "EMAIL:a@b.cn",
      "URL:https://x.cn/?a=1\\,2",
      "ADR;TYPE=HOME:;;北京\\, 朝阳\\n\\\\3 号;;;;",
      "END:VCARD",
    ]);
  });

  it.each([
    [{ name: "  " }, { ok: false, error: "请填写姓名" }],
    [{ org: "o".repeat(201), url: "u".repeat(300) }, "ORG 超过 200 字符，部分设备可能无法识别"],
    [{ address: "a".repeat(201) }, "ADR;TYPE=HOME 超过 200 字符，部分设备可能无法识别"],
    [{ org: "o".repeat(200) }, undefined],
  ])("checks %#", (over, expected) => {
    const r = card(over);
    if (typeof expected === "object") expect(r).toEqual(expected);
    else expect(r.ok && r.warning).toBe(expected);
  });

  it("survives a QR round trip", async () => {
    const r = card({ org: "甲, 乙", address: "北京, 朝阳" });
    if (!r.ok) throw new Error(r.error);
    expect(await roundTrip(r.payload)).toBe(r.payload);
  });
});

describe("qrcode and barcode inputs", () => {
  it.each([
    ["   ", { ok: false, error: "请输入要编码的内容" }],
    ["  https://x.cn ", { ok: true, text: "https://x.cn" }],
  ])("QR text %j", (text, out) => {
    expect(qrText(text)).toEqual(out);
  });

  it("checks the barcode text and words each format's refusal", () => {
    expect(barcodeText(" \n")).toEqual({ ok: false, error: "先填要编码的内容" });
    expect(barcodeText(" VANTU-12345 ")).toEqual({ ok: true, text: "VANTU-12345" });
    expect(barcodeRejected("EAN13")).toBe("EAN-13 需要 12 或 13 位数字");
    expect(barcodeRejected("CODE39")).toBe("Code39 只用大写字母、数字和少量符号");
  });
});
