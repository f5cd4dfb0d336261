import { fireEvent, screen, waitFor } from "@testing-library/react";
import jsQR from "jsqr";
import BarcodeTool from "@/tools/qr/BarcodeTool";
import QrcodeTool from "@/tools/qr/QrcodeTool";
import QrDecodeTool from "@/tools/qr/QrDecodeTool";
import QrVcardTool from "@/tools/qr/QrVcardTool";
import QrWifiTool from "@/tools/qr/QrWifiTool";
import { readPngDataUrl, type Pixels } from "../../support/png";
import { alerts, click, renderTool, settle, type, useFakeClipboard } from "../screenTesting";

// Downloads are recorded; a chosen picture "decodes" to pixels the test sets (jsdom draws nothing).
const saved = vi.hoisted(() => ({ files: [] as { data: unknown; mime: string; name: string }[] }));
vi.mock("@/tools/kit/download", () => ({
  downloadFile: (data: unknown, mime: string, name: string) => saved.files.push({ data, mime, name }),
}));
const picture = vi.hoisted(() => ({ pixels: null as Pixels | null }));
vi.mock("@/tools/kit/images", async (importOriginal) => ({
  ...(await importOriginal<typeof import("@/tools/kit/images")>()),
  decodeImageFile: async () => {
    if (!picture.pixels) throw new Error("broken");
    return { naturalWidth: picture.pixels.width, naturalHeight: picture.pixels.height };
  },
  drawImageInto: () => ({ getImageData: () => picture.pixels }),
}));

beforeEach(() => {
  saved.files = [];
  picture.pixels = null;
});

const clipboard = useFakeClipboard();
const qrImage = (alt: string) => screen.getByRole("img", { name: alt }) as HTMLImageElement;
/** What a phone reads from the drawn code. */
const scan = (alt: string) => {
  const { data, width, height } = readPngDataUrl(qrImage(alt).src);
  return { text: jsQR(data, width, height)?.data, width };
};

describe("qrcode", () => {
  it("draws a 280-pixel code of the trimmed text that reads back, and saves it as qrcode.png", async () => {
    renderTool(QrcodeTool);
    type("链接或文本", "  https://vantu.cn/工具?q=1  ");
    click("H");
    click("生成");
    await waitFor(() => qrImage("二维码"));
    expect(qrImage("二维码")).toHaveAttribute("width", "280");
    expect(scan("二维码")).toEqual({ text: "https://vantu.cn/工具?q=1", width: 280 });
    const { toDataURL } = await import("qrcode");
    expect(qrImage("二维码").src).toBe(await toDataURL("https://vantu.cn/工具?q=1", { errorCorrectionLevel: "H", width: 280, margin: 2 }));
    click("下载 PNG");
    expect(saved.files).toHaveLength(1);
    expect(saved.files[0]).toMatchObject({ mime: "image/png", name: "qrcode.png" });
    expect((saved.files[0].data as Blob).type).toBe("image/png");
    click("清空");
    expect(screen.queryByRole("img")).toBeNull();
    expect(screen.getByPlaceholderText("链接或文本")).toHaveValue("");
  });

  it.each([
    ["   ", "请输入要编码的内容"],
    ["9".repeat(8000), "The amount of data is too big to be stored in a QR Code"],
  ])("%# replaces the code with its error", async (text, message) => {
    renderTool(QrcodeTool);
    type("链接或文本", "先有一张");
    click("生成");
    await waitFor(() => qrImage("二维码"));
    type("链接或文本", text);
    click("生成");
    await waitFor(() => expect(alerts()).toEqual([message]));
    expect(screen.queryByRole("img")).toBeNull();
  });
});

describe("qr-wifi", () => {
  const payload = () => screen.getByRole("status", { name: "WiFi 字符串" }).textContent;

  it.each([
    [{ ssid: "My;Net", password: "a:b", hidden: true }, "WIFI:T:WPA;S:My\\;Net;P:a\\:b;H:true;;"],
    [{ security: "无密码", hidden: true }, "WIFI:T:nopass;S:Home;;"],
    [{ security: "WEP", ssid: "咖啡 店", password: 'p"w' }, 'WIFI:T:WEP;S:咖啡 店;P:p\\"w;;'],
  ] as [{ ssid?: string; password?: string; security?: string; hidden?: boolean }, string][])("%j makes %s, and the code reads back as it", async (settings, expected) => {
    renderTool(QrWifiTool);
    if (settings.ssid !== undefined) type("网络名称（SSID）", settings.ssid);
    if (settings.password !== undefined) type("密码", settings.password);
    if (settings.security) click(settings.security);
    if (settings.hidden) fireEvent.click(screen.getByRole("checkbox", { name: "隐藏网络" }));
    expect(screen.queryByRole("button", { name: "复制字符串" })).toBeNull();
    click("生成");
    await waitFor(() => expect(payload()).toBe(expected));
    expect(scan("Wi-Fi 二维码")).toEqual({ text: expected, width: 256 });
    click("复制字符串");
    await settle();
    expect(clipboard.current.written).toEqual([expected]);
    click("下载 PNG");
    expect(saved.files[0]).toMatchObject({ name: "wifi-qr.png" });
  });

  it("starts from the prefill, with a sample password that is disabled without encryption", () => {
    renderTool(QrWifiTool, "Office");
    expect(screen.getByLabelText("网络名称（SSID）")).toHaveValue("Office");
    expect(screen.getByLabelText("密码")).toHaveValue("12345678");
    click("无密码");
    expect(screen.getByLabelText("密码")).toBeDisabled();
    expect(screen.getByText("扫码后手机会提示加入网络，不会自动连接；iOS 相机可直接识别")).toBeInTheDocument();
  });

  it.each([
    [{ ssid: " " }, "请填写网络名称（SSID）", false],
    [{ password: "" }, "加密网络必须填写密码", false],
    [{ ssid: "s".repeat(33), password: "p".repeat(64) }, "SSID 超过 32 字符，部分设备可能无法识别", true],
    [{ password: "p".repeat(64) }, "密码超过 63 字符，部分设备可能无法识别", true],
  ])("%j shows %s; a code is made only for a warning", async (settings, message, made) => {
    renderTool(QrWifiTool);
    click("生成");
    await waitFor(() => qrImage("Wi-Fi 二维码"));
    if ("ssid" in settings) type("网络名称（SSID）", settings.ssid!);
    if ("password" in settings) type("密码", settings.password!);
    click("生成");
    await waitFor(() => expect(alerts()).toEqual([message]));
    await settle();
    expect(screen.queryByRole("img", { name: "Wi-Fi 二维码" }) !== null).toBe(made);
    expect(screen.queryByRole("button", { name: "复制字符串" }) !== null).toBe(made);
  });
});

describe("qr-vcard", () => {
  const payload = () => screen.getByRole("status", { name: "vCard" }).textContent;

  it("makes a vCard of the filled fields that reads back, copies it and saves contact.vcf", async () => {
    renderTool(QrVcardTool, "张三");
    expect(screen.getByRole("textbox", { name: "姓名" })).toHaveValue("张三");
    type("公司", "万途, 科技");
    type("地址", "北京, 朝阳");
    type("手机", " 13800000000 ");
    click("生成");
    const expected = ["BEGIN:VCARD", "VERSION:3.0", "FN:张三", "ORG:万途\\, 科技", "TEL;TYPE=CELL:13800000000", "ADR;TYPE=HOME:;;北京\\, 朝阳;;;;", "END:VCARD"].join("\r\n");
    await waitFor(() => expect(payload()).toBe(expected));
    expect(scan("名片二维码")).toEqual({ text: expected, width: 256 });
    click("复制 vCard");
    await settle();
    expect(clipboard.current.written).toEqual([expected]);
    click("下载 .vcf");
    click("下载 PNG");
    expect(saved.files.map((f) => [f.name, f.mime])).toEqual([
      ["contact.vcf", "text/vcard;charset=utf-8"],
      ["vcard-qr.png", "image/png"],
    ]);
    expect(saved.files[0].data).toBe(expected);
  });

  it("requires a name, and warns about an over-long field while still making the code", async () => {
    renderTool(QrVcardTool);
    const name = screen.getByRole("textbox", { name: "姓名" });
    expect(name).toHaveAttribute("aria-required", "true");
    click("生成");
    await waitFor(() => expect(alerts()).toEqual(["请填写姓名"]));
    expect(screen.queryByRole("button", { name: "复制 vCard" })).toBeNull();
    fireEvent.change(name, { target: { value: "李四" } });
    type("职位", "长".repeat(201));
    type("网站", "u".repeat(201));
    click("生成");
    await waitFor(() => expect(alerts()).toEqual(["TITLE 超过 200 字符，部分设备可能无法识别"]));
    expect(qrImage("名片二维码")).toBeInTheDocument();
  });
});

describe("qr-decode", () => {
  const choose = (container: HTMLElement) =>
    fireEvent.change(container.querySelector('input[type="file"]')!, { target: { files: [new File(["x"], "码.png", { type: "image/png" })] } });

  it("reads the text of a code drawn by the generator and copies it", async () => {
    const { toDataURL } = await import("qrcode");
    picture.pixels = readPngDataUrl(await toDataURL("扫我 https://vantu.cn", { width: 240 }));
    const { container } = renderTool(QrDecodeTool);
    expect(container.querySelector('input[type="file"]')).toHaveAttribute("accept", "image/*");
    choose(container);
    await waitFor(() => expect(screen.getByRole("status", { name: "识别结果" })).toHaveTextContent("扫我 https://vantu.cn"));
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual(["扫我 https://vantu.cn"]);
  });

  it.each([
    [{ data: new Uint8ClampedArray(40 * 40 * 4).fill(255), width: 40, height: 40 }, "这张图里没认出二维码"],
    [null, "图片加载失败"],
  ])("reports %# once per attempt", async (pixels, message) => {
    picture.pixels = pixels;
    const { container } = renderTool(QrDecodeTool);
    choose(container);
    await waitFor(() => expect(alerts()).toEqual([message]));
    choose(container);
    await settle();
    expect(alerts()).toEqual([message]);
    expect(screen.queryByRole("status", { name: "识别结果" })).toBeNull();
  });
});

describe("barcode", () => {
  // jsdom has no canvas text measuring; the library only needs a width for the caption.
  let getContext: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    getContext = vi
      .spyOn(HTMLCanvasElement.prototype, "getContext")
      .mockImplementation(() => ({ font: "", measureText: (t: string) => ({ width: t.length * 8 }) }) as never);
  });
  afterEach(() => getContext.mockRestore());
  const bars = () => screen.getByRole("img", { name: "条码" });

  it("draws the default text as Code128 and enables the PNG download", async () => {
    renderTool(BarcodeTool);
    expect(bars()).toHaveClass("h-0");
    expect(screen.getByRole("button", { name: "下载 PNG" })).toBeDisabled();
    click("生成");
    await waitFor(() => expect(bars()).not.toHaveClass("h-0"));
    expect(bars().querySelectorAll("rect").length).toBeGreaterThan(10);
    expect(bars().textContent).toContain("VANTU-12345");
    expect(screen.getByRole("button", { name: "下载 PNG" })).toBeEnabled();
  });

  it.each([
    ["EAN-13", "5901234123457", null],
    ["EAN-13", "ABC", "EAN-13 需要 12 或 13 位数字"],
    ["EAN-8", "123", "EAN-8 需要 7 或 8 位数字"],
    ["UPC", "12345678901", null],
    ["UPC", "1234", "UPC 需要 11 或 12 位数字"],
    ["Code39", "A_B", "Code39 只用大写字母、数字和少量符号"],
    ["Code128", "  ", "先填要编码的内容"],
  ])("%s with %j gives %s", async (format, text, message) => {
    renderTool(BarcodeTool);
    click("生成");
    await waitFor(() => expect(bars()).not.toHaveClass("h-0"));
    click(format);
    type("编码内容", text);
    click("生成");
    await settle();
    expect(alerts()).toEqual(message ? [message] : []);
    expect(bars().classList.contains("h-0")).toBe(message !== null);
    expect(screen.getByRole("button", { name: "下载 PNG" }).hasAttribute("disabled")).toBe(message !== null);
  });
});
