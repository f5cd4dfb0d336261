import { bmiCategory } from "@/tools/health/bmi";
import { navyBodyFat, bodyFatLine, sexToggleText } from "@/tools/health/bodyFat";
import { bmrView, bodyHints, mifflinBmr, BODY_DEFAULTS } from "@/tools/health/bmr";
import { tdeeCalc, TDEE_DEFAULTS } from "@/tools/health/tdee";
import { heartRateZones } from "@/tools/health/heartRate";
import { dailyWater } from "@/tools/health/water";

describe("bmi", () => {
  it.each([
    [170, 65, "BMI 22.5，正常"],
    [100, 24, "BMI 24.0，超重"],
    [100, 18.5, "BMI 18.5，正常"],
    [100, 18.4, "BMI 18.4，偏瘦"],
    [100, 28, "BMI 28.0，肥胖"],
    [0, 65, "BMI 0.0，偏瘦"],
  ])("%d cm %d kg", (h, w, line) => {
    expect(bmiCategory(h, w).line).toBe(line);
  });
});

describe("body-fat", () => {
  it("the male defaults give 13.7 %", () => {
    expect(bodyFatLine(navyBodyFat("male", 170, 38, 80, 90))).toBe("体脂率约 13.7%");
  });

  it("women add the hip girth", () => {
    // 495 / (1.29579 − 0.35004·log10(132) + 0.221·log10(165)) − 450 = 24.334… (Python math)
    expect(bodyFatLine(navyBodyFat("female", 165, 34, 76, 90))).toBe("体脂率约 24.3%");
  });

  it.each([
    ["male", 170, 90, 80, 0],
    ["female", 170, 200, 80, 90],
  ] as const)("%s with height %d neck %d waist %d is unreasonable", (sex, h, neck, waist, hip) => {
    expect(bodyFatLine(navyBodyFat(sex, h, neck, waist, hip))).toBe("围度填得不合理");
  });

  it("the toggle names the sex", () => {
    expect(sexToggleText("female")).toBe("女，点此切换");
  });
});

describe("bmr", () => {
  it("the defaults give 1649 for men and 1483 for women", () => {
    const men = bmrView(BODY_DEFAULTS);
    expect(men.ok && [men.line, men.formula, men.copyText]).toEqual([
      "BMR：1649 kcal/天", "公式：10×体重 + 6.25×身高 − 5×年龄 + 5", "1649 kcal/天",
    ]);
    const women = bmrView({ ...BODY_DEFAULTS, sex: "female" });
    expect(women.ok && [women.value, women.formula]).toEqual([1483, "公式：10×体重 + 6.25×身高 − 5×年龄 − 161"]);
  });

  it("age 5 hints and still gives a value", () => {
    const r = bmrView({ ...BODY_DEFAULTS, age: "5" });
    expect(r.ok && [r.hints, r.value]).toEqual([["年龄建议在 10–120 岁之间"], 1774]);
  });

  it.each([
    [{ weightKg: "0" }, "年龄、身高、体重须为正数"],
    [{ age: "-3" }, "年龄、身高、体重须为正数"],
    [{ heightCm: "abc" }, "请输入有效数字"],
  ])("%j fails: %s", (patch, error) => {
    expect(bmrView({ ...BODY_DEFAULTS, ...patch })).toEqual({ ok: false, error });
  });

  it("hints cover all three ranges", () => {
    expect(bodyHints(121, 79, 301)).toEqual([
      "年龄建议在 10–120 岁之间", "身高建议在 80–250 cm 之间", "体重建议在 20–300 kg 之间",
    ]);
    expect(mifflinBmr({ sex: "male", age: 30, heightCm: 175, weightKg: 70 })).toBe(1648.75);
  });
});

describe("tdee", () => {
  const input = { source: "body", body: BODY_DEFAULTS, bmrText: TDEE_DEFAULTS.bmr, activity: "moderate" } as const;

  it("the defaults give 2556, 2172 and 2811", () => {
    const r = tdeeCalc(input);
    expect(r.ok && r.lines).toEqual([
      "BMR 1649 × 1.55", "TDEE：2556 kcal/天", "减脂（85%）：2172 kcal/天", "维持（100%）：2556 kcal/天", "增肌（110%）：2811 kcal/天",
    ]);
    expect(r.ok && r.copyText).toBe("TDEE 2556；减脂 2172；维持 2556；增肌 2811（kcal/天）");
  });

  it("a typed BMR gives the same figures as the body data", () => {
    const r = tdeeCalc({ ...input, source: "bmr" });
    expect(r.ok && [r.cut, r.maintain, r.bulk]).toEqual([2172, 2556, 2811]);
  });

  it.each([["0"], ["-5"], ["x"]])("a BMR of %j fails", (bmrText) => {
    expect(tdeeCalc({ ...input, source: "bmr", bmrText })).toEqual({ ok: false, error: "请输入有效的 BMR" });
  });

  it("body mode carries the checks and hints", () => {
    expect(tdeeCalc({ ...input, body: { ...BODY_DEFAULTS, age: "0" } })).toEqual({ ok: false, error: "年龄、身高、体重须为正数" });
    const r = tdeeCalc({ ...input, body: { ...BODY_DEFAULTS, weightKg: "310" }, activity: "sedentary" });
    expect(r.ok && r.hints).toEqual(["体重建议在 20–300 kg 之间"]);
  });
});

describe("heart-rate", () => {
  it("age 30 gives max 190 and warm-up 95–114", () => {
    const r = heartRateZones({ age: "30", resting: "" });
    expect(r.ok && [r.headline, r.zoneLines[0]]).toEqual(["最大心率：190 bpm", "热身（50–60%）：95–114 bpm"]);
    expect(r.ok && r.summaryText).toBe("最大心率 190 bpm（百分比法）；热身 95–114；燃脂 114–133；有氧 133–152；无氧 152–171；极限 171–190");
  });

  it("a resting rate of 60 uses Karvonen", () => {
    const r = heartRateZones({ age: "30", resting: "60" });
    expect(r.ok && [r.headline, r.zoneLines[0], r.useKarvonen]).toEqual(["最大心率：190 bpm（Karvonen）", "热身（50–60%）：125–138 bpm", true]);
  });

  it("a resting rate of 0 counts as none and a fractional age is floored", () => {
    const r = heartRateZones({ age: "30.9", resting: "0" });
    expect(r.ok && [r.maxHr, r.useKarvonen]).toEqual([190, false]);
  });

  it.each([
    [{ age: "x" }, "请输入有效年龄"],
    [{ age: "0" }, "年龄须在 1–120 之间"],
    [{ age: "121" }, "年龄须在 1–120 之间"],
    [{ resting: "200" }, "静息心率须为正且低于最大心率"],
    [{ resting: "-5" }, "静息心率须为正且低于最大心率"],
    [{ resting: "fast" }, "请输入有效静息心率"],
  ])("%j fails: %s", (patch, error) => {
    expect(heartRateZones({ age: "30", resting: "", ...patch })).toEqual({ ok: false, error });
  });
});

describe("water", () => {
  it.each([
    ["temperate", 2810, 2.81, 11, "建议每日饮水约 2810 ml（2.81 L，约 11 杯）"],
    ["hot", 3310, 3.31, 13, "建议每日饮水约 3310 ml（3.31 L，约 13 杯）"],
    ["cold", 2510, 2.51, 10, "建议每日饮水约 2510 ml（2.51 L，约 10 杯）"],
  ] as const)("70 kg, 30 minutes, %s", (climate, ml, liters, cups, summary) => {
    const r = dailyWater({ weightKg: "70", exerciseMinutes: "30", climate });
    expect(r.ok && [r.ml, r.liters, r.cups, r.summaryText]).toEqual([ml, liters, cups, summary]);
  });

  it("shows litres and cups", () => {
    const r = dailyWater({ weightKg: "70", exerciseMinutes: "30", climate: "temperate" });
    expect(r.ok && r.lines).toEqual(["2.81 L / 天（2810 ml）", "约 11 杯（按 250 ml/杯）"]);
  });

  it.each([
    [{ exerciseMinutes: "-5" }, "运动分钟不能为负"],
    [{ weightKg: "0" }, "体重必须大于 0"],
    [{ weightKg: "a" }, "请输入有效数字"],
  ])("%j fails: %s", (patch, error) => {
    expect(dailyWater({ weightKg: "70", exerciseMinutes: "30", climate: "temperate", ...patch })).toEqual({ ok: false, error });
  });
});
