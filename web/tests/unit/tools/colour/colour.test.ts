// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  cmykToRgb,
  contrastRatio,
  hslToRgb,
  hsvToRgb,
  parseHex,
  rgbToCmyk,
  rgbToHsl,
  rgbToHsv,
  toHex,
  type Rgb,
} from "@/tools/colour/colourMath";
import { colorFromHex, colorFromHsl, colorFromRgb } from "@/tools/colour/color";
import { palette } from "@/tools/colour/palette";
import { gradientCopyText, linearGradient } from "@/tools/colour/cssGradient";
import { checkContrast } from "@/tools/colour/contrast";
import { harmony } from "@/tools/colour/harmony";
import { checkColorBlindImage, colorBlindHex, simulatePixels } from "@/tools/colour/colorBlind";
import { mixColors } from "@/tools/colour/colorMix";
import { convertCmyk } from "@/tools/colour/colorCmyk";
import { colorScale, exportVariables, variableName } from "@/tools/colour/colorExport";

const rgb = (r: number, g: number, b: number): Rgb => ({ r, g, b });

describe("shared colour operations", () => {
  it.each([
    ["#3b82f6", rgb(59, 130, 246)],
    ["  abc ", rgb(0xaa, 0xbb, 0xcc)],
    ["#FFF", rgb(255, 255, 255)],
    ["##fff", null],
    ["#ffff", null],
    ["#ggg", null],
    ["", null],
  ])("parses %j", (text, out) => {
    expect(parseHex(text)).toEqual(out);
  });

  it("writes hex with rounding and clamping", () => {
    expect(toHex(rgb(-3, 255.6, 15.5))).toBe("#00ff10");
  });

  // References from Python's colorsys (rgb_to_hls, rgb_to_hsv) rounded the same way, the
  // usual CMYK formula, and the WCAG contrast computed in Python against white and #111111.
  it.each([
    [rgb(59, 130, 246), [217, 91.2, 59.8], [217, 76, 96], [76, 47, 0, 4], 3.677901, 5.134195],
    [rgb(46, 107, 230), [220, 78.6, 54.1], [220, 80, 90], [80, 53, 0, 10], 4.814437, 3.922174],
    [rgb(255, 255, 255), [0, 0, 100], [0, 0, 100], [0, 0, 0, 0], 1, 18.883061],
    [rgb(0, 0, 0), [0, 0, 0], [0, 0, 0], [0, 0, 0, 100], 21, 1.112108],
    [rgb(255, 0, 0), [0, 100, 50], [0, 100, 100], [0, 100, 100, 0], 3.998477, 4.722564],
    [rgb(18, 52, 86), [210, 65.4, 20.4], [210, 79, 34], [79, 40, 0, 66], 12.717304, 1.484832],
    [rgb(200, 150, 10), [44, 90.5, 41.2], [44, 95, 78], [0, 25, 95, 22], 2.684463, 7.034204],
    [rgb(128, 0, 128), [300, 100, 25.1], [300, 100, 50], [0, 100, 0, 50], 9.418977, 2.004789],
  ])("%j converts like the references", (c, [h, s, l], [hh, ss, v], [cc, m, y, k], onWhite, onDark) => {
    expect(rgbToHsl(c)).toEqual({ h, s, l });
    expect(rgbToHsv(c)).toEqual({ h: hh, s: ss, v });
    expect(rgbToCmyk(c)).toEqual({ c: cc, m, y, k });
    expect(contrastRatio(c, rgb(255, 255, 255))).toBeCloseTo(onWhite, 5);
    expect(contrastRatio(rgb(17, 17, 17), c)).toBeCloseTo(onDark, 5);
  });

  // Python: colorsys.hls_to_rgb(h / 360, l / 100, s / 100), channels × 255 rounded.
  it.each([
    [[217, 91.2, 59.8], rgb(59, 131, 246)],
    [[220, 78.6, 54.1], rgb(46, 107, 230)],
    [[40, 78.6, 54.1], rgb(230, 169, 46)],
    [[0, 100, 50], rgb(255, 0, 0)],
    [[300, 50, 25], rgb(96, 32, 96)],
    [[359, 100, 50], rgb(255, 0, 4)],
    [[360, 100, 50], rgb(255, 0, 0)],
  ])("HSL %j to RGB", ([h, s, l], out) => {
    expect(hslToRgb(h, s, l)).toEqual(out);
  });

  it.each([
    // Python: colorsys.hsv_to_rgb(h / 360, s / 100, v / 100), channels × 255 rounded.
    [[220, 80, 90], rgb(46, 107, 230)],
    [[-140, 80, 90], rgb(46, 107, 230)], // hue taken modulo 360
    [[0, 150, -5], rgb(0, 0, 0)], // s and v clamped
    [[120, 100, 100], rgb(0, 255, 0)],
  ])("HSV %j to RGB", ([h, s, v], out) => {
    expect(hsvToRgb(h, s, v)).toEqual(out);
  });

  it.each([
    [[80, 53, 0, 10], rgb(46, 108, 230)],
    [[0, 0, 0, 100], rgb(0, 0, 0)],
    [[-10, 120, 0, 0], rgb(255, 0, 255)], // clamped to 0..100
  ])("CMYK %j to RGB", ([c, m, y, k], out) => {
    expect(cmykToRgb(c, m, y, k)).toEqual(out);
  });
});

describe("color", () => {
  it("starts from the default colour", () => {
    expect(colorFromHex("#3b82f6")).toEqual({
      hex: "#3b82f6",
      rgb: rgb(59, 130, 246),
      hsl: { h: 217, s: 91.2, l: 59.8 },
      line: "rgb(59, 130, 246) · hsl(217, 91.2%, 59.8%)",
    });
  });

  it("rewrites every box from a typed group", () => {
    const white = colorFromHex("#FFF");
    expect(white && [white.hex, white.rgb, white.hsl]).toEqual(["#ffffff", rgb(255, 255, 255), { h: 0, s: 0, l: 100 }]);
    expect(colorFromHex("#12345")).toBeNull();
    expect(colorFromRgb(Number.NaN, 300, 15.4).hex).toBe("#00ff0f");
    expect(colorFromHsl(220, 78.6, 54.1).hex).toBe("#2e6be6");
  });
});

describe("palette", () => {
  it.each([
    ["#3366FF", ["#3366ff", "#477aff", "#1f52eb", "#5b8eff", "#0b3ed7"]],
    ["#fff", ["#ffffff", "#ffffff", "#ebebeb", "#ffffff", "#d7d7d7"]],
    ["3366ff", ["#3366ff", "#477aff", "#1f52eb", "#5b8eff", "#0b3ed7"]],
    ["#33", []],
    [" #3366FF", []], // the palette does not trim
  ])("%j gives %j", (text, swatches) => {
    expect(palette(text)).toEqual(swatches);
  });
});

describe("css-gradient", () => {
  it("writes the gradient as typed", () => {
    const g = linearGradient("#3366FF", "#F5C16C", "90");
    expect(g).toBe("linear-gradient(90deg, #3366FF, #F5C16C)");
    expect(gradientCopyText(g)).toBe("background: linear-gradient(90deg, #3366FF, #F5C16C);");
  });
});

describe("contrast", () => {
  it.each([
    ["#111111", "#FFFFFF", "对比度 18.88 : 1，正文达标"],
    ["#777777", "#FFFFFF", "对比度 4.48 : 1，仅大字达标"],
    ["#FFFFFF", "#777777", "对比度 4.48 : 1，仅大字达标"],
    ["#999", "#FFF", "对比度 2.85 : 1，未达标"],
    ["#xyz", "#FFFFFF", "对比度 1.00 : 1，未达标"],
  ])("%s on %s", (fg, bg, line) => {
    expect(checkContrast(fg, bg).line).toBe(line);
  });
});

describe("harmony", () => {
  it("builds the schemes of the default colour", () => {
    const r = harmony("#2e6be6");
    if (!r.ok) throw new Error(r.error);
    expect(r.base).toBe("#2E6BE6");
    expect(r.complementary).toBe("#E6A92E");
    expect(r.triadic[0]).toBe("#2E6BE6");
    expect(r.tetradic[2]).toBe("#E6A92E");
    expect(r.monochrome).toHaveLength(5);
    expect(r.copyAllText.split("\n")).toEqual([...new Set([r.base, r.complementary, ...r.analogous, ...r.triadic, ...r.tetradic, ...r.monochrome])]);
  });

  it("makes pure red's schemes", () => {
    const r = harmony("#FF0000");
    expect(r.ok && [r.complementary, ...r.analogous, ...r.triadic.slice(1), ...r.monochrome]).toEqual([
      "#00FFFF",
      "#FF0080",
      "#FF8000",
      "#00FF00",
      "#0000FF",
      "#FFCCCC",
      "#FF6666",
      "#FF0000",
      "#990000",
      "#4D0000",
    ]);
    // The base appears three times and the complement twice, but is copied once.
    expect(r.ok && r.copyAllText.split("\n").filter((c) => c === "#FF0000")).toHaveLength(1);
  });

  it("refuses an invalid colour", () => {
    expect(harmony("#12")).toEqual({ ok: false, error: "请输入有效的 HEX 颜色（如 #FF0000 或 #FFF）" });
  });
});

describe("color-blind", () => {
  it.each([
    ["#2E6BE6", "deuteranopia", 100, "#4540C1"],
    ["#2E6BE6", "protanopia", 0, "#2E6BE6"],
    ["#2E6BE6", "achromatopsia", 0, "#2E6BE6"],
    ["#FF0000", "achromatopsia", 100, "#4C4C4C"],
    ["#FF0000", "protanopia", 50, "#C84700"],
    ["#FF0000", "deuteranopia", 100, "#9FB300"],
  ] as const)("%s as %s at %d%%", (hex, type, strength, out) => {
    expect(colorBlindHex(hex, type, strength)).toEqual({ ok: true, hex: out });
  });

  it("simulates pixels and keeps alpha", () => {
    const data = new Uint8ClampedArray([0x2e, 0x6b, 0xe6, 77, 255, 0, 0, 0]);
    simulatePixels(data, "deuteranopia", 100);
    expect([...data]).toEqual([0x45, 0x40, 0xc1, 77, 159, 179, 0, 0]);
  });

  it.each([
    [{ type: "text/plain", size: 1 }, "请选择图片文件"],
    [{ type: "image/png", size: 20971521 }, "单张图片不能超过 20MB"],
    [{ type: "image/png", size: 20971520 }, null],
  ])("checks %j", (file, error) => {
    expect(checkColorBlindImage(file)).toBe(error);
  });

  it("refuses an invalid colour", () => {
    expect(colorBlindHex("red", "tritanopia", 100)).toEqual({ ok: false, error: "请输入有效 HEX 颜色" });
  });
});

describe("color-mix", () => {
  // References computed with an independent Python transcription of the blend formulas.
  it.each([
    ["#2E6BE6", "#FFFFFF", 50, "normal", "#97B5F3", "rgb(151, 181, 243)", "对比度 2.05:1（相对背景）"],
    ["#2E6BE6", "#FFFFFF", 0, "multiply", "#000000", "rgb(0, 0, 0)", "对比度 21:1（相对背景）"],
    ["#2E6BE6", "#FFFFFF", 100, "normal", "#2E6BE6", "rgb(46, 107, 230)", "对比度 4.81:1（相对背景）"],
    ["#808080", "#808080", 100, "screen", "#C0C0C0", "rgb(192, 192, 192)", "对比度 2.17:1（相对背景）"],
    ["#808080", "#404040", 100, "overlay", "#404040", "rgb(64, 64, 64)", "对比度 1:1（相对背景）"],
    ["#808080", "#C0C0C0", 100, "overlay", "#C0C0C0", "rgb(192, 192, 192)", "对比度 1:1（相对背景）"],
    ["#FF8000", "#336699", 80, "overlay", "#525233", "rgb(82, 82, 51)", "对比度 1.34:1（相对背景）"],
  ] as const)("%s over %s at %d%% %s", (fg, bg, opacity, mode, hex, text, contrast) => {
    const r = mixColors(fg, bg, opacity, mode);
    expect(r.ok && [r.hex, r.rgbText, r.contrastText]).toEqual([hex, text, contrast]);
  });

  it("refuses an invalid colour", () => {
    expect(mixColors("#2E6BE6", "white", 50, "normal")).toEqual({ ok: false, error: "请输入有效的前景/背景 HEX" });
  });
});

describe("color-cmyk", () => {
  const rows = (r: ReturnType<typeof convertCmyk>) => r.ok && [r.hex, r.rgbText, r.hslText, r.hsvText, r.cmykText];

  it("converts the hex default", () => {
    const r = convertCmyk({ mode: "hex", hex: "#2E6BE6" });
    expect(rows(r)).toEqual(["#2E6BE6", "rgb(46, 107, 230)", "hsl(220, 78.6%, 54.1%)", "hsv(220, 80%, 90%)", "cmyk(80%, 53%, 0%, 10%)"]);
    expect(r.ok && r.copyAllText.split("\n")).toHaveLength(5);
  });

  // Rows checked against Python's colorsys and the usual CMYK formula.
  it.each([
    [{ mode: "rgb", values: [0, 0, 0] }, ["#000000", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)", "hsv(0, 0%, 0%)", "cmyk(0%, 0%, 0%, 100%)"]],
    [{ mode: "rgb", values: [Number.NaN, 300, 12.6] }, ["#00FF0D", "rgb(0, 255, 13)", "hsl(123, 100%, 50%)", "hsv(123, 100%, 100%)", "cmyk(100%, 0%, 95%, 0%)"]],
    [{ mode: "hsl", values: [220, 80, 54] }, ["#2C6AE8", "rgb(44, 106, 232)", "hsl(220, 80.3%, 54.1%)", "hsv(220, 81%, 91%)", "cmyk(81%, 54%, 0%, 9%)"]],
    [{ mode: "hsv", values: [220, 80, 90] }, ["#2E6BE6", "rgb(46, 107, 230)", "hsl(220, 78.6%, 54.1%)", "hsv(220, 80%, 90%)", "cmyk(80%, 53%, 0%, 10%)"]],
    [{ mode: "cmyk", values: [80, 53, 0, 10] }, ["#2E6CE6", "rgb(46, 108, 230)", "hsl(220, 78.6%, 54.1%)", "hsv(220, 80%, 90%)", "cmyk(80%, 53%, 0%, 10%)"]],
  ] as const)("converts %j", (input, out) => {
    expect(rows(convertCmyk(input as never))).toEqual(out);
  });

  it("refuses invalid hex", () => {
    expect(convertCmyk({ mode: "hex", hex: "#12345" })).toEqual({ ok: false, error: "无效的 HEX（支持 #RGB / #RRGGBB）" });
  });
});

describe("color-export", () => {
  const SCALE = [
    [50, "#F3F6FC"], [100, "#E7EDF8"], [200, "#BFD2F7"], [300, "#92B2F2"], [400, "#5B8BEB"],
    [500, "#2E6BE6"], [600, "#1957D1"], [700, "#1547AC"], [800, "#103888"], [900, "#0C2963"],
  ] as const;

  it("derives the documented scale of the default colour", () => {
    const r = colorScale("#2E6BE6");
    expect(r.ok && r.steps.map((s) => [s.step, s.hex])).toEqual(SCALE);
  });

  it("writes CSS, SCSS and Tailwind", () => {
    const r = colorScale("#2E6BE6");
    if (!r.ok) throw new Error(r.error);
    const css = exportVariables(r.steps, "Brand Blue!", "css").split("\n");
    expect(css[0]).toBe(":root {");
    expect(css[1]).toBe("  --color-brand-blue--50: #F3F6FC;");
    expect(css[11]).toBe("}");
    expect(exportVariables(r.steps, "", "scss").split("\n")[5]).toBe("$color-primary-500: #2E6BE6;");
    const tw = exportVariables(r.steps, "primary", "tailwind").split("\n");
    expect([tw[0], tw[1], tw[10], tw[11]]).toEqual(["primary: {", "      50: '#F3F6FC',", "      900: '#0C2963',", "    }"]);
  });

  it.each([
    ["Brand Blue!", "brand-blue-"],
    ["  ", "primary"],
    ["a_b-c", "a_b-c"],
    ["品牌", "-"],
  ])("names %j as %j", (name, out) => {
    expect(variableName(name)).toBe(out);
  });

  it("refuses an invalid base", () => {
    expect(colorScale("nope")).toEqual({ ok: false, error: "请输入有效 HEX 颜色" });
  });
});
