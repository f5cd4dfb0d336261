import { fireEvent, render, screen, within } from "@testing-library/react";
import BmiTool from "@/tools/health/BmiTool";
import BmrTool from "@/tools/health/BmrTool";
import BodyFatTool from "@/tools/health/BodyFatTool";
import HeartRateTool from "@/tools/health/HeartRateTool";
import TdeeTool from "@/tools/health/TdeeTool";
import WaterTool from "@/tools/health/WaterTool";
import { installFakeClipboard, removeFakeClipboard, type FakeClipboard } from "../fakeClipboard";
import { alerts, copyVia, press, resultLines, resultText, type } from "../screenHelpers";

let clipboard: FakeClipboard;
beforeEach(() => {
  clipboard = installFakeClipboard();
});
afterEach(removeFakeClipboard);

const pill = (group: string, name: string) => within(screen.getByRole("group", { name: group })).getByRole("button", { name });
const DISCLAIMER = "仅按公式估算，不构成医学建议";

describe("BMI", () => {
  it("follows height and weight with the category boundaries", () => {
    render(<BmiTool layout="embedded" />);
    expect(resultText()).toBe("BMI 22.5，正常");
    type("体重 kg", "69.36");
    expect(resultText()).toBe("BMI 24.0，超重");
    type("身高 cm", "0");
    expect(resultText()).toBe("BMI 0.0，偏瘦");
  });
});

describe("体脂率", () => {
  it("toggles the sex, asks the hip only of women and flags girths that make no sense", () => {
    render(<BodyFatTool layout="embedded" />);
    expect(resultText()).toBe("体脂率约 13.7%");
    expect(screen.queryByLabelText("臀围 cm")).toBeNull();
    press("男，点此切换");
    expect(screen.getByRole("button", { name: "女，点此切换" })).toBeInTheDocument();
    expect(screen.getByLabelText("臀围 cm")).toHaveValue(90);
    expect(resultText()).toMatch(/^体脂率约 \d+\.\d%$/);
    press("女，点此切换");
    type("颈围 cm", "90");
    expect(resultText()).toBe("围度填得不合理");
  });
});

describe("基础代谢", () => {
  it("computes for either sex with its formula, hints without blocking and copies the value", async () => {
    render(<BmrTool layout="embedded" />);
    expect(resultText()).toBe("BMR：1649 kcal/天");
    expect(screen.getByText("公式：10×体重 + 6.25×身高 − 5×年龄 + 5")).toBeInTheDocument();
    fireEvent.click(pill("性别", "女"));
    expect(resultText()).toBe("BMR：1483 kcal/天");
    expect(screen.getByText("公式：10×体重 + 6.25×身高 − 5×年龄 − 161")).toBeInTheDocument();
    expect(await copyVia(clipboard, "复制")).toBe("1483 kcal/天");

    type("年龄（岁）", "5");
    expect(alerts()).toEqual(["年龄建议在 10–120 岁之间"]);
    expect(resultText()).toBe("BMR：1608 kcal/天");
    type("体重（kg）", "0");
    expect(alerts()).toEqual(["年龄、身高、体重须为正数"]);
    expect(screen.queryByRole("status")).toBeNull();
    expect(screen.queryByRole("button", { name: "复制" })).toBeNull();
    expect(screen.getByText(DISCLAIMER)).toBeInTheDocument();
  });
});

describe("每日热量", () => {
  it("gives the three targets from body data or a typed BMR and copies them", async () => {
    render(<TdeeTool layout="embedded" />);
    expect(resultLines()).toEqual([
      "BMR 1649 × 1.55",
      "TDEE：2556 kcal/天",
      "减脂（85%）：2172 kcal/天",
      "维持（100%）：2556 kcal/天",
      "增肌（110%）：2811 kcal/天",
    ]);
    expect(await copyVia(clipboard, "复制")).toBe("TDEE 2556；减脂 2172；维持 2556；增肌 2811（kcal/天）");
    fireEvent.click(pill("活动系数", "久坐 1.2"));
    expect(resultLines()[0]).toBe("BMR 1649 × 1.2");

    fireEvent.click(pill("BMR 来源", "直接填 BMR"));
    expect(screen.queryByLabelText("年龄（岁）")).toBeNull();
    type("BMR（kcal/天）", "2000");
    expect(resultLines().slice(0, 2)).toEqual(["BMR 2000 × 1.2", "TDEE：2400 kcal/天"]);
    type("BMR（kcal/天）", "0");
    expect(alerts()).toEqual(["请输入有效的 BMR"]);

    fireEvent.click(pill("BMR 来源", "按身体数据算"));
    type("身高（cm）", "300");
    expect(alerts()).toEqual(["身高建议在 80–250 cm 之间"]);
    expect(resultLines()[1]).toMatch(/^TDEE：\d+ kcal\/天$/);
  });
});

describe("心率区间", () => {
  it("switches to Karvonen with a resting rate and refuses one above the maximum", async () => {
    render(<HeartRateTool layout="embedded" />);
    expect(screen.getByLabelText("年龄（岁）")).toHaveAttribute("inputmode", "numeric");
    expect(resultLines().slice(0, 2)).toEqual(["最大心率：190 bpm", "热身（50–60%）：95–114 bpm"]);
    type("静息心率（可选）", "60");
    expect(resultLines().slice(0, 2)).toEqual(["最大心率：190 bpm（Karvonen）", "热身（50–60%）：125–138 bpm"]);
    expect(await copyVia(clipboard, "复制结论")).toBe(
      "最大心率 190 bpm（Karvonen）；热身 125–138；燃脂 138–151；有氧 151–164；无氧 164–177；极限 177–190",
    );
    type("静息心率（可选）", "0");
    expect(resultLines()[0]).toBe("最大心率：190 bpm");
    type("静息心率（可选）", "200");
    expect(alerts()).toEqual(["静息心率须为正且低于最大心率"]);
  });
});

describe("饮水量", () => {
  it("adds the climate, copies the summary and refuses negative minutes", async () => {
    render(<WaterTool layout="embedded" />);
    expect(resultLines()).toEqual(["2.81 L / 天（2810 ml）", "约 11 杯（按 250 ml/杯）"]);
    fireEvent.click(pill("气候", "炎热"));
    expect(resultLines()[0]).toBe("3.31 L / 天（3310 ml）");
    expect(await copyVia(clipboard, "复制结论")).toBe("建议每日饮水约 3310 ml（3.31 L，约 13 杯）");
    type("每日运动（分钟）", "-5");
    expect(alerts()).toEqual(["运动分钟不能为负"]);
  });
});
