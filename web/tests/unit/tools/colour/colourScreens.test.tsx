import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import ColorBlindTool from "@/tools/colour/ColorBlindTool";
import ColorCmykTool from "@/tools/colour/ColorCmykTool";
import ColorExportTool from "@/tools/colour/ColorExportTool";
import ColorMixTool from "@/tools/colour/ColorMixTool";
import ColorTool from "@/tools/colour/ColorTool";
import ContrastTool from "@/tools/colour/ContrastTool";
import CssGradientTool from "@/tools/colour/CssGradientTool";
import HarmonyTool from "@/tools/colour/HarmonyTool";
import ImagePickerTool from "@/tools/colour/ImagePickerTool";
import PaletteTool from "@/tools/colour/PaletteTool";
import { alerts, click, renderTool, settle, type, useFakeClipboard } from "../screenTesting";

// jsdom draws nothing: pictures decode to their size, and the canvas is a recording stand-in
// whose pixels the test sets.
const canvas = vi.hoisted(() => ({
  decodeFails: false,
  noContext: false,
  pixels: new Uint8ClampedArray(0),
  drawn: [] as { width: number; height: number }[],
  put: [] as number[][],
}));
vi.mock("@/tools/kit/images", async (importOriginal) => {
  const real = await importOriginal<typeof import("@/tools/kit/images")>();
  return {
    ...real,
    decodeImageFile: async (file: File) => {
      if (canvas.decodeFails) throw new Error("broken");
      const [width, height] = (await file.text()).split("x").map(Number);
      return { naturalWidth: width, naturalHeight: height };
    },
    drawImageInto: (target: HTMLCanvasElement, _image: unknown, width: number, height: number) => {
      if (canvas.noContext) return null;
      target.width = width;
      target.height = height;
      canvas.drawn.push({ width, height });
      return {
        getImageData: (_x: number, _y: number, w: number, h: number) => ({ data: canvas.pixels, width: w, height: h }),
        createImageData: (w: number, h: number) => ({ data: new Uint8ClampedArray(w * h * 4), width: w, height: h }),
        putImageData: (frame: { data: Uint8ClampedArray }) => canvas.put.push(Array.from(frame.data)),
      };
    },
  };
});

beforeEach(() => {
  Object.assign(canvas, { decodeFails: false, noContext: false, pixels: new Uint8ClampedArray(0), drawn: [], put: [] });
});

const clipboard = useFakeClipboard();
/** A picture file whose "content" is its size, as the stand-in decoder reads it. */
const picture = (width: number, height: number, type = "image/png", name = "图.png") => new File([`${width}x${height}`], name, { type });

describe("color", () => {
  const values = () => ["R", "G", "B", "H", "S", "L"].map((l) => (screen.getByLabelText(l) as HTMLInputElement).value);
  const hexBox = () => screen.getByRole("textbox", { name: "HEX" }) as HTMLInputElement;

  it("opens on #3b82f6 converted", () => {
    renderTool(ColorTool);
    expect(hexBox().value).toBe("#3b82f6");
    expect(values()).toEqual(["59", "130", "246", "217", "91.2", "59.8"]);
    expect(screen.getByText("rgb(59, 130, 246) · hsl(217, 91.2%, 59.8%)")).toBeInTheDocument();
  });

  it("rewrites every box when the HEX box loses focus; invalid hex changes nothing", () => {
    renderTool(ColorTool);
    fireEvent.blur(type("HEX", "#FFF"));
    expect(hexBox().value).toBe("#ffffff");
    expect(values()).toEqual(["255", "255", "255", "0", "0", "100"]);
    fireEvent.blur(type("HEX", "#12345"));
    expect(hexBox().value).toBe("#12345");
    expect(values()).toEqual(["255", "255", "255", "0", "0", "100"]);
  });

  it.each([
    ["G", "0", "#ff00ff", ["255", "0", "255", "300", "100", "50"]],
    ["R", "300", "#ffffff", ["255", "255", "255", "0", "0", "100"]],
    ["B", "", "#ffff00", ["255", "255", "0", "60", "100", "50"]],
  ])("an RGB box %s set to %j converts its group", (box, value, hex, after) => {
    renderTool(ColorTool, "#ffffff");
    fireEvent.blur(type(box, value));
    expect(hexBox().value).toBe(hex);
    expect(values()).toEqual(after);
  });

  it("converts HSL boxes and copies the hex with a muted word", async () => {
    renderTool(ColorTool, "fff");
    type("H", "120");
    type("S", "100");
    fireEvent.blur(type("L", "50"));
    expect(hexBox().value).toBe("#00ff00");
    expect(values()).toEqual(["0", "255", "0", "120", "100", "50"]);
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual(["#00ff00"]);
    expect(screen.getByText("已复制")).toHaveClass("text-vantu-memo-ink-muted");
  });
});

describe("palette", () => {
  const swatches = () => screen.queryAllByRole("button").map((b) => b.textContent);

  it.each([
    ["#3366FF", ["#3366ff", "#477aff", "#1f52eb", "#5b8eff", "#0b3ed7"]],
    ["#fff", ["#ffffff", "#ffffff", "#ebebeb", "#ffffff", "#d7d7d7"]],
    ["#12345", []],
    ["# 123456", []],
  ])("%s gives %j", (base, expected) => {
    renderTool(PaletteTool);
    type("基色", base);
    expect(swatches()).toEqual(expected);
  });

  it("copies a swatch without a status word", async () => {
    renderTool(PaletteTool);
    click("#1f52eb");
    await settle();
    expect(clipboard.current.written).toEqual(["#1f52eb"]);
    expect(screen.queryByText("已复制")).toBeNull();
  });
});

describe("css-gradient", () => {
  it("paints and copies the CSS as typed, without a status word", async () => {
    renderTool(CssGradientTool);
    expect(screen.getByText("linear-gradient(90deg, #3366FF, #F5C16C)")).toBeInTheDocument();
    expect(screen.getByRole("img", { name: "渐变预览" }).style.backgroundImage).toMatch(/^linear-gradient\(90deg/);
    type("角度", "45");
    type("颜色 2", "red");
    click("复制 CSS");
    await settle();
    expect(clipboard.current.written).toEqual(["background: linear-gradient(45deg, #3366FF, red);"]);
    expect(screen.queryByText("已复制")).toBeNull();
  });
});

describe("contrast", () => {
  it.each([
    [null, null, "对比度 18.88 : 1，正文达标"],
    ["#777777", "#FFFFFF", "对比度 4.48 : 1，仅大字达标"],
    ["#FFF", "#000", "对比度 21.00 : 1，正文达标"],
    ["#AAAAAA", "#FFFFFF", "对比度 2.32 : 1，未达标"],
    ["#GGGGGG", "#FFFFFF", "对比度 1.00 : 1，未达标"],
  ])("%s on %s reads %s", (fg, bg, line) => {
    renderTool(ContrastTool);
    if (fg) type("前景", fg);
    if (bg) type("背景", bg);
    expect(screen.getByText(line)).toBeInTheDocument();
    expect(screen.getByText("样例文字 Sample")).toBeInTheDocument();
  });
});

describe("image-picker", () => {
  const input = () => screen.getByLabelText("选择或拖入图片") as HTMLInputElement;
  const choose = (file: File) => fireEvent.change(input(), { target: { files: [file] } });
  const shownCanvas = () => screen.getByLabelText("图片") as HTMLCanvasElement;
  // A 2 × 1 picture: red, then blue.
  const redBlue = () => new Uint8ClampedArray([255, 0, 0, 255, 0, 0, 255, 128]);

  it.each([
    [960, 481, 480, 241],
    [300, 200, 300, 200],
    [4800, 1, 480, 1],
  ])("draws a %d × %d picture at %d × %d", async (width, height, drawnWidth, drawnHeight) => {
    renderTool(ImagePickerTool);
    choose(picture(width, height));
    await settle();
    expect(canvas.drawn).toEqual([{ width: drawnWidth, height: drawnHeight }]);
  });

  it("shows the hovered pixel and fixes the clicked one, mapped from the canvas's on-screen box", async () => {
    canvas.pixels = redBlue();
    renderTool(ImagePickerTool);
    expect(input()).toHaveAttribute("accept", "image/*");
    click("复制 HEX");
    await settle();
    expect(screen.getByText("请先选择图片")).toBeInTheDocument();
    choose(picture(2, 1));
    await settle();
    const target = shownCanvas();
    target.getBoundingClientRect = () => ({ left: 10, top: 20, width: 200, height: 100 }) as DOMRect;
    fireEvent.pointerMove(target, { clientX: 209, clientY: 119 });
    expect(screen.getByText("#0000FF")).toBeInTheDocument();
    expect(screen.getByText("rgb(0, 0, 255)")).toBeInTheDocument();
    expect(screen.getByText("hsl(240, 100%, 50%)")).toBeInTheDocument();
    expect(screen.getByText("(1, 0)")).toBeInTheDocument();
    click("复制 HEX");
    await settle();
    expect(screen.getByText("请点击图片取色")).toBeInTheDocument();
    fireEvent.click(target, { clientX: 10, clientY: 20 });
    fireEvent.pointerMove(target, { clientX: 209, clientY: 20 });
    expect(screen.getByText("#FF0000")).toBeInTheDocument();
    expect(screen.getByText("(0, 0)")).toBeInTheDocument();
    click("复制 HEX");
    await settle();
    expect(clipboard.current.written).toEqual(["#FF0000"]);
    expect(screen.getByText("已复制")).toHaveClass("text-[var(--vantu-primary)]");
    click("重置");
    expect(screen.queryByText("#FF0000")).toBeNull();
    expect(shownCanvas().width).toBe(0);
    click("复制 HEX");
    await settle();
    expect(screen.getByText("请先选择图片")).toBeInTheDocument();
  });

  it.each([
    [() => choose(picture(10, 10, "text/plain", "a.txt")), "请选择图片文件"],
    [() => ((canvas.decodeFails = true), choose(picture(10, 10))), "图片加载失败"],
    [() => ((canvas.noContext = true), choose(picture(10, 10))), "无法读取画布"],
  ])("refuses a picture it cannot read %#", async (act, message) => {
    renderTool(ImagePickerTool);
    act();
    await settle();
    expect(alerts()).toEqual([message]);
    expect(screen.getByText("图片不上传，颜色从本地像素读取")).toBeInTheDocument();
  });
});

describe("harmony", () => {
  const section = (name: string) =>
    within(screen.getByRole("region", { name }))
      .getAllByRole("button")
      .map((b) => b.textContent);

  it("builds the schemes of the base and copies them all once each", async () => {
    renderTool(HarmonyTool);
    expect(section("基色 / 互补色")).toEqual(["#2E6BE6", "#E6A92E"]);
    expect(section("类似色 ±30°")).toHaveLength(2);
    expect(section("三角色")[0]).toBe("#2E6BE6");
    expect(section("四色")).toHaveLength(4);
    expect(section("单色明暗阶梯")).toHaveLength(5);
    click("复制全部");
    await settle();
    const copied = clipboard.current.written[0].split("\n");
    expect(copied.slice(0, 2)).toEqual(["#2E6BE6", "#E6A92E"]);
    expect(new Set(copied.map((c) => c.toLowerCase())).size).toBe(copied.length);
    fireEvent.click(screen.getAllByRole("button", { name: "复制 #E6A92E" })[0]);
    await settle();
    expect(clipboard.current.written[1]).toBe("#E6A92E");
  });

  it("starts from the prefill, loads the sample and refuses an invalid colour", () => {
    renderTool(HarmonyTool, "00ff00");
    expect(section("基色 / 互补色")).toEqual(["#00FF00", "#FF00FF"]);
    click("示例");
    expect(section("基色 / 互补色")).toEqual(["#FF0000", "#00FFFF"]);
    type("基色 HEX", "red");
    expect(alerts()).toEqual(["请输入有效的 HEX 颜色（如 #FF0000 或 #FFF）"]);
    expect(screen.queryByRole("region")).toBeNull();
  });
});

describe("color-blind", () => {
  const simulated = () => screen.getByRole("img", { name: "模拟结果" }).nextElementSibling?.textContent;

  it.each([
    ["绿色盲", "100", "模拟结果#4540C1"],
    ["绿色盲", "0", "模拟结果#2E6BE6"],
    ["全色盲", "100", "模拟结果#676767"],
  ])("#2E6BE6 as %s at %s%% gives %s", (label, strength, text) => {
    renderTool(ColorBlindTool);
    fireEvent.change(screen.getByRole("combobox", { name: "类型" }), {
      target: { value: { 绿色盲: "deuteranopia", 全色盲: "achromatopsia" }[label] },
    });
    fireEvent.change(screen.getByRole("slider"), { target: { value: strength } });
    expect(screen.getByText(`强度 ${strength}%`)).toBeInTheDocument();
    expect(simulated()).toBe(text);
  });

  it("refuses an invalid colour", () => {
    renderTool(ColorBlindTool);
    type("HEX 颜色", "#2E6BE");
    expect(alerts()).toEqual(["请输入有效 HEX 颜色"]);
  });

  it("simulates a loaded picture and redraws it when the strength changes", async () => {
    canvas.pixels = new Uint8ClampedArray([46, 107, 230, 200]);
    const { container } = renderTool(ColorBlindTool);
    fireEvent.change(container.querySelector('input[type="file"]')!, { target: { files: [picture(1, 1)] } });
    await settle();
    expect(canvas.put).toEqual([[0x45, 0x40, 0xc1, 200]]);
    fireEvent.change(screen.getByRole("slider"), { target: { value: "0" } });
    expect(canvas.put.at(-1)).toEqual([46, 107, 230, 200]);
    expect(screen.getByRole("button", { name: "图.png" })).toBeInTheDocument();
  });

  it.each([
    [picture(1, 1, "application/pdf", "a.pdf"), "请选择图片文件"],
    [Object.defineProperty(picture(1, 1), "size", { value: 20971521 }), "单张图片不能超过 20MB"],
  ])("refuses %#", async (file, message) => {
    const { container } = renderTool(ColorBlindTool);
    fireEvent.change(container.querySelector('input[type="file"]')!, { target: { files: [file] } });
    await settle();
    expect(alerts()).toEqual([message]);
  });

  it("names a canvas without a context", async () => {
    canvas.noContext = true;
    const { container } = renderTool(ColorBlindTool);
    fireEvent.change(container.querySelector('input[type="file"]')!, { target: { files: [picture(1, 1)] } });
    await waitFor(() => expect(alerts()).toEqual(["无法创建画布"]));
  });
});

describe("color-mix", () => {
  const mode = (value: string) => fireEvent.change(screen.getByRole("combobox", { name: "混合模式" }), { target: { value } });

  it("mixes the defaults to #97B5F3 and copies HEX and RGB", async () => {
    renderTool(ColorMixTool);
    expect(screen.getByText("#97B5F3")).toBeInTheDocument();
    expect(screen.getByText("rgb(151, 181, 243)")).toBeInTheDocument();
    expect(screen.getByText(/^对比度 [\d.]+:1（相对背景）$/)).toBeInTheDocument();
    click("复制 HEX");
    click("复制 RGB");
    await settle();
    expect(clipboard.current.written).toEqual(["#97B5F3", "rgb(151, 181, 243)"]);
  });

  it.each([
    ["multiply", "0", "#000000", "对比度 21:1（相对背景）"],
    ["screen", "100", "#FFFFFF", "对比度 1:1（相对背景）"],
    ["normal", "100", "#2E6BE6", null],
  ])("%s at %s%% gives %s", (blend, opacity, hex, contrast) => {
    renderTool(ColorMixTool);
    mode(blend);
    fireEvent.change(screen.getByRole("slider"), { target: { value: opacity } });
    expect(screen.getByText(`透明度 ${opacity}%`)).toBeInTheDocument();
    expect(screen.getByText(hex)).toBeInTheDocument();
    if (contrast) expect(screen.getByText(contrast)).toBeInTheDocument();
  });

  it("refuses an invalid colour on either side", () => {
    renderTool(ColorMixTool);
    type("背景 HEX", "white");
    expect(alerts()).toEqual(["请输入有效的前景/背景 HEX"]);
  });
});

describe("color-cmyk", () => {
  const rows = () => screen.getAllByRole("listitem").map((li) => li.firstElementChild?.textContent);

  it("converts the default hex into all five notations and copies them", async () => {
    renderTool(ColorCmykTool);
    expect(rows()).toEqual(["#2E6BE6", "rgb(46, 107, 230)", "hsl(220, 78.6%, 54.1%)", "hsv(220, 80%, 90%)", "cmyk(80%, 53%, 0%, 10%)"]);
    click("复制 hsv(220, 80%, 90%)");
    click("复制全部");
    await settle();
    expect(clipboard.current.written).toEqual(["hsv(220, 80%, 90%)", rows().join("\n")]);
  });

  it("converts the active mode's own values, kept across mode changes", () => {
    renderTool(ColorCmykTool);
    click("RGB");
    expect(["R", "G", "B"].map((l) => (screen.getByLabelText(l) as HTMLInputElement).value)).toEqual(["46", "107", "230"]);
    for (const l of ["R", "G", "B"]) type(l, "0");
    expect(rows()).toEqual(["#000000", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)", "hsv(0, 0%, 0%)", "cmyk(0%, 0%, 0%, 100%)"]);
    click("CMYK");
    expect(rows()[0]).toBe("#2E6CE6");
    click("RGB");
    expect(rows()[0]).toBe("#000000");
    click("HSV");
    type("V", "");
    expect(rows()[0]).toBe("#000000");
  });

  it("refuses an invalid hex and starts from the prefill", () => {
    renderTool(ColorCmykTool, "#ff8000");
    expect(rows()[0]).toBe("#FF8000");
    type("HEX", "#ff80");
    expect(alerts()).toEqual(["无效的 HEX（支持 #RGB / #RRGGBB）"]);
  });
});

describe("color-export", () => {
  const output = () => screen.getByRole("status", { name: "变量" }).textContent;
  const SCALE = ["#F3F6FC", "#E7EDF8", "#BFD2F7", "#92B2F2", "#5B8BEB", "#2E6BE6", "#1957D1", "#1547AC", "#103888", "#0C2963"];
  const STEPS = [50, 100, 200, 300, 400, 500, 600, 700, 800, 900];

  it("exports the scale of #2E6BE6 as CSS, SCSS and Tailwind", async () => {
    renderTool(ColorExportTool);
    expect(output()).toBe([":root {", ...STEPS.map((s, i) => `  --color-primary-${s}: ${SCALE[i]};`), "}"].join("\n"));
    click("SCSS");
    expect(output()).toBe(STEPS.map((s, i) => `$color-primary-${s}: ${SCALE[i]};`).join("\n"));
    click("Tailwind");
    expect(output()).toBe(["primary: {", ...STEPS.map((s, i) => `      ${s}: '${SCALE[i]}',`), "    }"].join("\n"));
    click("复制变量");
    fireEvent.click(screen.getByRole("button", { name: "700 #1547AC" }));
    await settle();
    expect(clipboard.current.written).toEqual([output(), "#1547AC"]);
  });

  it.each([
    ["Brand Blue!", "--color-brand-blue--50"],
    ["  ", "--color-primary-50"],
    ["品牌", "--color---50"],
  ])("the name %j writes %s", (name, variable) => {
    renderTool(ColorExportTool);
    type("名称", name);
    expect(output()).toContain(`  ${variable}: #F3F6FC;`);
  });

  it("refuses an invalid base", () => {
    renderTool(ColorExportTool);
    type("基色 HEX", "#2E6BE");
    expect(alerts()).toEqual(["请输入有效 HEX 颜色"]);
    expect(screen.queryByRole("status", { name: "变量" })).toBeNull();
  });
});
