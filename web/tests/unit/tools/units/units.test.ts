import { convertUnit, swapUnits, unitConvertText, chooseFamily, UNIT_FAMILIES } from "@/tools/units/unitConvert";
import { percentQuestion } from "@/tools/units/percent";
import { dataSizeRows, sizeText } from "@/tools/units/dataSize";
import { parseRatio, splitByRatio, ratioLines } from "@/tools/units/ratio";
import { angleConvert, COMMON_ANGLES } from "@/tools/units/angle";
import { cookingConvert } from "@/tools/units/cooking";

describe("unit-convert", () => {
  it.each([
    ["length", "1", "m", "ft", "3.280839895"],
    ["temperature", "100", "c", "f", "212"],
    ["temperature", "-40", "c", "f", "-40"],
    ["temperature", "0", "k", "c", "-273.15"],
    ["temperature", "212", "f", "k", "373.15"],
    ["storage", "1", "MB", "MiB", "0.9536743164"],
    ["energy", "1", "eV", "J", "1.602176634e-19"],
    ["length", "1e22", "m", "m", "1e+22"],
    ["length", "abc", "m", "ft", "—"],
    ["length", "1", "m", "furlong", "—"],
  ])("%s %s %s → %s shows %s", (family, value, from, to, shown) => {
    expect(unitConvertText({ family, value, from, to })).toBe(shown);
  });

  it("swapping after 1 m → ft carries the rounded result and converts back to 1", () => {
    const swapped = swapUnits({ family: "length", value: "1", from: "m", to: "ft" });
    expect(swapped).toEqual({ family: "length", value: "3.280839895", from: "ft", to: "m" });
    expect(unitConvertText(swapped)).toBe("1");
  });

  it("swapping with no finite result keeps the value", () => {
    expect(swapUnits({ family: "length", value: "x", from: "m", to: "ft" }).value).toBe("x");
  });

  it("choosing a family resets the units and keeps the value", () => {
    expect(chooseFamily({ family: "length", value: "7", from: "km", to: "mi" }, "power")).toEqual({
      family: "power", value: "7", from: "W", to: "hp_metric",
    });
  });

  it("every family's default units exist in it", () => {
    expect(UNIT_FAMILIES).toHaveLength(12);
    for (const f of UNIT_FAMILIES) {
      expect(convertUnit(f.id, 1, f.from, f.to)).not.toBeNull();
    }
  });
});

describe("percent", () => {
  it.each([
    ["part_of_whole", "25", "100", "25 是 100 的百分比：25%"],
    ["change", "80", "100", "从 80 到 100 的涨跌幅：25%"],
    ["what_is_percent", "15", "200", "15% 的 200 是多少：30"],
    ["reverse", "20", "50", "50 是多少的 20%：250"],
    ["part_of_whole", "1", "3", "1 是 3 的百分比：33.33333333%"],
  ] as const)("%s with %s and %s", (mode, a, b, line) => {
    const r = percentQuestion(mode, a, b);
    expect(r.ok && r.line).toBe(line);
  });

  it.each([
    ["change", "0", "5", "原值不能为 0"],
    ["part_of_whole", "5", "0", "整体不能为 0"],
    ["reverse", "0", "5", "百分比不能为 0"],
    ["what_is_percent", "x", "5", "请输入有效数字"],
    ["what_is_percent", "1", "Infinity", "请输入有效数字"],
  ] as const)("%s with %s and %s fails: %s", (mode, a, b, error) => {
    expect(percentQuestion(mode, a, b)).toEqual({ ok: false, error });
  });
});

describe("data-size", () => {
  const row = (r: ReturnType<typeof dataSizeRows>, list: "si" | "iec" | "bit", unit: string) =>
    r.ok ? r[list].find((x) => x.unit === unit)?.text : undefined;

  it("1 GiB gives 1.07374 GB and 1073.74 MB", () => {
    const r = dataSizeRows("1", "GiB", "iec");
    expect(row(r, "si", "GB")).toBe("1.07374");
    expect(row(r, "si", "MB")).toBe("1073.74");
    expect(row(r, "bit", "Gbit")).toBe("8.58993");
    expect(r.ok && r.warning).toBeNull();
    expect(r.ok && r.caliber).toBe("当前输入口径：二进制 (IEC·1024)");
  });

  it("2000 PiB warns and still gives rows in exponent form", () => {
    const r = dataSizeRows("2000", "PiB", "iec");
    expect(r.ok && r.warning).toBe("数值过大，结果可能不精确");
    expect(row(r, "si", "B")).toBe("2.25180e+18");
  });

  it("0 gives 0 in every row", () => {
    const r = dataSizeRows("0", "MB", "si");
    expect(r.ok).toBe(true);
    if (r.ok) for (const x of [...r.si, ...r.iec, ...r.bit]) expect(x.text).toBe("0");
  });

  it("tiny values use exponent form", () => {
    expect(row(dataSizeRows("1", "bit", "si"), "si", "PB")).toBe("1.25000e-16");
  });

  it.each([
    ["  ", "GB", "请输入数值"],
    ["1x", "GB", "请输入有效数字"],
    ["-1", "GB", "数值不能为负数"],
    ["1", "EB", "未知单位"],
  ])("%j %s fails: %s", (text, unit, error) => {
    expect(dataSizeRows(text, unit, "si")).toEqual({ ok: false, error });
  });

  it("looks B up in the decimal list and bits in the bit list", () => {
    expect(row(dataSizeRows("8", "bit", "si"), "si", "B")).toBe("1");
    expect(sizeText(Infinity)).toBe("—");
  });
});

describe("ratio", () => {
  const amounts = (total: string, ratio: string) => {
    const r = splitByRatio(total, ratio);
    return r.ok ? r.shares.map((s) => s.amountText) : r.error;
  };

  it.each([
    ["1000", "3:2:1", ["500.00", "333.33", "166.67"]],
    ["100", "1:1:1", ["33.34", "33.33", "33.33"]],
    ["0.05", "1：1", ["0.03", "0.02"]],
    ["10", "1,2,2", ["2.00", "4.00", "4.00"]],
    ["1", "1:1:1:1:1:1:1", ["0.15", "0.15", "0.14", "0.14", "0.14", "0.14", "0.14"]],
  ])("%s by %s", (total, ratio, want) => {
    expect(amounts(total, ratio)).toEqual(want);
  });

  it("the check passes and lines read as the tool shows them", () => {
    const r = splitByRatio("1000", "3:2:1");
    expect(r.ok).toBe(true);
    if (!r.ok) return;
    expect(r.balanced).toBe(true);
    expect(ratioLines(r)).toEqual({
      header: "化简比例：3:2:1 · 合计校验通过",
      shares: ["份1（3）：500.00", "份2（2）：333.33", "份3（1）：166.67"],
      total: "合计：1000.00 / 1000.00",
    });
    expect(r.summaryText).toBe("份1：500.00\n份2：333.33\n份3：166.67");
  });

  it.each([
    ["1.5:0.5", "3:1"],
    ["4:6:8", "2:3:4"],
    ["0.25：0.5", "1:2"],
  ])("%s simplifies to %s", (ratio, simplified) => {
    const r = splitByRatio("100", ratio);
    expect(r.ok && r.simplified).toBe(simplified);
  });

  it("names shares from name-weight lines and numbers bare lines by position", () => {
    const r = parseRatio("甲 2\n\n  乙 丙  1  \n3");
    expect(r).toEqual({
      ok: true,
      shares: [
        { name: "甲", weight: 2 },
        { name: "乙 丙", weight: 1 },
        { name: "份3", weight: 3 },
      ],
    });
  });

  it.each([
    ["", "请输入比例"],
    [" \n ", "请输入比例"],
    ["a:b", "第 1 行格式无效，请用「名称 权重」或「3:2:1」"],
    ["甲 1\n乙", "第 2 行格式无效，请用「名称 权重」或「3:2:1」"],
    ["3:0:1", "比例须为正数"],
    ["1.2.3:1", "比例须为正数"],
  ])("parse %j fails: %s", (text, error) => {
    expect(parseRatio(text)).toEqual({ ok: false, error });
  });

  it.each([
    ["0", "1:1", "总额须为正数"],
    ["abc", "1:1", "总额须为正数"],
    ["100", "a:b", "第 1 行格式无效，请用「名称 权重」或「3:2:1」"],
  ])("split %s by %s fails: %s", (total, ratio, error) => {
    expect(splitByRatio(total, ratio)).toEqual({ ok: false, error });
  });
});

describe("angle", () => {
  it.each([
    ["180", "deg", ["180.000000", "3.141593", "200.000000"]],
    ["3.141592653589793", "rad", ["180.000000", "3.141593", "200.000000"]],
    ["100", "grad", ["90.000000", "1.570796", "100.000000"]],
  ] as const)("%s %s", (text, unit, want) => {
    const r = angleConvert(text, unit);
    expect(r.ok && !r.empty && [r.degText, r.radText, r.gradText]).toEqual(want);
  });

  it("copies three lines with their units", () => {
    const r = angleConvert("180", "deg");
    expect(r.ok && !r.empty && r.summaryText).toBe("180.000000 °\n3.141593 rad\n200.000000 grad");
  });

  it("blank input shows nothing and no error; junk fails", () => {
    expect(angleConvert("  ", "deg")).toEqual({ ok: true, empty: true });
    expect(angleConvert("1e999", "deg")).toEqual({ ok: false, error: "请输入有效数字" });
  });

  it("lists the common values", () => {
    expect(COMMON_ANGLES.map((a) => a.radText)).toEqual([
      "0.523599", "0.785398", "1.047198", "1.570796", "3.141593", "6.283185",
    ]);
  });
});

describe("cooking", () => {
  it("2 cups give 480 ml, 32 tbsp, 96 tsp and 16.230747 fl oz", () => {
    const r = cookingConvert("2", "cup");
    expect(r.ok && r.kind).toBe("volume");
    expect(r.ok && r.summaryText).toBe(
      "杯 (cup)：2\n汤匙 (tbsp)：32\n茶匙 (tsp)：96\n毫升 (ml)：480\n液量盎司 (fl oz)：16.230747",
    );
  });

  it("weights stay among weights", () => {
    const r = cookingConvert("1", "lb");
    expect(r.ok && r.rows.map((x) => `${x.unit}=${x.text}`)).toEqual(["g=453.592", "oz=16", "lb=1"]);
  });

  it.each([
    ["", "cup", "请输入有效数字"],
    ["x", "cup", "请输入有效数字"],
    ["-1", "cup", "数值不能为负"],
    ["1", "pinch", "未知单位"],
  ])("%j %s fails: %s", (text, unit, error) => {
    expect(cookingConvert(text, unit)).toEqual({ ok: false, error });
  });
});
