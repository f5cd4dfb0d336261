// 烹饪单位换算: kitchen volume and weight units.
import { roundTo } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";

export type CookingKind = "volume" | "weight";
export interface CookingUnit {
  id: string;
  kind: CookingKind;
  /** Millilitres for volume, grams for weight. */
  factor: number;
  label: string;
}

export const COOKING_UNITS: CookingUnit[] = [
  { id: "cup", kind: "volume", factor: 240, label: "杯 (cup)" },
  { id: "tbsp", kind: "volume", factor: 15, label: "汤匙 (tbsp)" },
  { id: "tsp", kind: "volume", factor: 5, label: "茶匙 (tsp)" },
  { id: "ml", kind: "volume", factor: 1, label: "毫升 (ml)" },
  { id: "fl_oz", kind: "volume", factor: 29.5735, label: "液量盎司 (fl oz)" },
  { id: "g", kind: "weight", factor: 1, label: "克 (g)" },
  { id: "oz", kind: "weight", factor: 28.3495, label: "盎司 (oz)" },
  { id: "lb", kind: "weight", factor: 453.592, label: "磅 (lb)" },
];
export const COOKING_DEFAULTS = { value: "2", unit: "cup" };
export const COOKING_NOTE = "美制杯；中式一汤匙按 15ml 计。体积与重量分两组换算。";

export interface CookingRow {
  unit: string;
  label: string;
  value: number;
  text: string;
}

export function cookingConvert(
  text: string,
  unit: string,
): Outcome<{ kind: CookingKind; rows: CookingRow[]; summaryText: string }> {
  const v = Number(text);
  if (text.trim() === "" || !Number.isFinite(v)) return fail("请输入有效数字");
  if (v < 0) return fail("数值不能为负");
  const from = COOKING_UNITS.find((u) => u.id === unit);
  if (!from) return fail("未知单位");
  const base = v * from.factor;
  const rows = COOKING_UNITS.filter((u) => u.kind === from.kind).map((u) => {
    const value = base / u.factor;
    return { unit: u.id, label: u.label, value, text: Number.isFinite(value) ? String(roundTo(value, 6)) : "—" };
  });
  return succeed({ kind: from.kind, rows, summaryText: rows.map((r) => `${r.label}：${r.text}`).join("\n") });
}
