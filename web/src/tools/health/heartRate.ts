// 心率区间: maximum heart rate and five training zones.
import { fail, succeed, type Outcome } from "../result";

export const HEART_RATE_ZONES = [
  { label: "50–60%", purpose: "热身", lowPercent: 50, highPercent: 60 },
  { label: "60–70%", purpose: "燃脂", lowPercent: 60, highPercent: 70 },
  { label: "70–80%", purpose: "有氧", lowPercent: 70, highPercent: 80 },
  { label: "80–90%", purpose: "无氧", lowPercent: 80, highPercent: 90 },
  { label: "90–100%", purpose: "极限", lowPercent: 90, highPercent: 100 },
];
export const HEART_RATE_DEFAULTS = { age: "30", resting: "" };
export const HEART_RATE_LABELS = { age: "年龄（岁）", resting: "静息心率（可选）" };
export const HEART_RATE_NOTE = "仅公式估算，不构成医学建议";

export interface Zone {
  label: string;
  purpose: string;
  lowPercent: number;
  highPercent: number;
  lowBpm: number;
  highBpm: number;
}

export interface HeartRateResult {
  maxHr: number;
  useKarvonen: boolean;
  zones: Zone[];
  summaryText: string;
  headline: string;
  zoneLines: string[];
}

export function heartRateZones(input: { age: string | number; resting: string | number }): Outcome<HeartRateResult> {
  const age = Number(input.age);
  if (!Number.isFinite(age)) return fail("请输入有效年龄");
  if (age <= 0 || age > 120) return fail("年龄须在 1–120 之间");
  const restingText = String(input.resting).trim();
  const resting = Number(input.resting);
  const useKarvonen = restingText !== "" && resting !== 0;
  if (useKarvonen) {
    if (!Number.isFinite(resting)) return fail("请输入有效静息心率");
    if (resting <= 0 || resting >= 220 - age) return fail("静息心率须为正且低于最大心率");
  }
  const maxHr = 220 - Math.floor(age);
  const bound = (percent: number) =>
    useKarvonen ? Math.round(((maxHr - resting) * percent) / 100 + resting) : Math.round((maxHr * percent) / 100);
  const zones = HEART_RATE_ZONES.map((z) => ({ ...z, lowBpm: bound(z.lowPercent), highBpm: bound(z.highPercent) }));
  const method = useKarvonen ? "Karvonen" : "百分比法";
  return succeed({
    maxHr,
    useKarvonen,
    zones,
    summaryText: `最大心率 ${maxHr} bpm（${method}）；` + zones.map((z) => `${z.purpose} ${z.lowBpm}–${z.highBpm}`).join("；"),
    headline: `最大心率：${maxHr} bpm${useKarvonen ? "（Karvonen）" : ""}`,
    zoneLines: zones.map((z) => `${z.purpose}（${z.label}）：${z.lowBpm}–${z.highBpm} bpm`),
  });
}
