// 数据存储换算: one storage size in every decimal, binary and bit unit.
import { fail, succeed, type Outcome } from "../result";

export type SizeBase = "si" | "iec";
export interface SizeUnit {
  id: string;
  factor: number;
}
export interface SizeRow {
  unit: string;
  value: number;
  text: string;
}

export const SI_UNITS: SizeUnit[] = [
  { id: "B", factor: 1 },
  { id: "KB", factor: 1000 },
  { id: "MB", factor: 1e6 },
  { id: "GB", factor: 1e9 },
  { id: "TB", factor: 1e12 },
  { id: "PB", factor: 1e15 },
];
export const IEC_UNITS: SizeUnit[] = [
  { id: "B", factor: 1 },
  { id: "KiB", factor: 1024 },
  { id: "MiB", factor: 1024 ** 2 },
  { id: "GiB", factor: 1024 ** 3 },
  { id: "TiB", factor: 1024 ** 4 },
  { id: "PiB", factor: 1024 ** 5 },
];
export const BIT_UNITS: SizeUnit[] = [
  { id: "bit", factor: 1 / 8 },
  { id: "Kbit", factor: 125 },
  { id: "Mbit", factor: 125000 },
  { id: "Gbit", factor: 1.25e8 },
];

export const SIZE_BASES: { id: SizeBase; label: string; caliber: string; defaultUnit: string }[] = [
  { id: "si", label: "十进制 (SI)", caliber: "十进制 (SI·1000)", defaultUnit: "GB" },
  { id: "iec", label: "二进制 (IEC)", caliber: "二进制 (IEC·1024)", defaultUnit: "GiB" },
];
export const DATA_SIZE_DEFAULTS = { base: "iec" as SizeBase, value: "1", unit: "GiB" };
export const DATA_SIZE_NOTE = "1 GB = 1000³ B，1 GiB = 1024³ B，硬盘厂商标十进制，操作系统常显示二进制";
export const DATA_SIZE_TITLES = { si: "十进制 (SI)", iec: "二进制 (IEC)", bit: "比特" };

export function unitsOfBase(base: SizeBase): SizeUnit[] {
  return base === "si" ? SI_UNITS : IEC_UNITS;
}

function lookupFactor(unit: string): number | undefined {
  return (
    SI_UNITS.find((u) => u.id === unit) ??
    IEC_UNITS.filter((u) => u.id !== "B").find((u) => u.id === unit) ??
    BIT_UNITS.find((u) => u.id === unit)
  )?.factor;
}

export function sizeText(value: number): string {
  if (!Number.isFinite(value)) return "—";
  if (value === 0) return "0";
  const abs = Math.abs(value);
  if (abs >= 1e15 || abs < 1e-6) return value.toExponential(5);
  return String(Number(value.toPrecision(6)));
}

export type DataSizeResult = Outcome<{
  bytes: number;
  warning: string | null;
  caliber: string;
  si: SizeRow[];
  iec: SizeRow[];
  bit: SizeRow[];
}>;

export function dataSizeRows(text: string, unit: string, base: SizeBase): DataSizeResult {
  if (text.trim() === "") return fail("请输入数值");
  const value = Number(text);
  if (!Number.isFinite(value)) return fail("请输入有效数字");
  if (value < 0) return fail("数值不能为负数");
  const factor = lookupFactor(unit);
  if (factor === undefined) return fail("未知单位");
  const bytes = value * factor;
  const rows = (list: SizeUnit[]): SizeRow[] =>
    list.map((u) => {
      const v = bytes / u.factor;
      return { unit: u.id, value: v, text: sizeText(v) };
    });
  return succeed({
    bytes,
    warning: bytes > 1e15 ? "数值过大，结果可能不精确" : null,
    caliber: "当前输入口径：" + (SIZE_BASES.find((b) => b.id === base)?.caliber ?? ""),
    si: rows(SI_UNITS),
    iec: rows(IEC_UNITS),
    bit: rows(BIT_UNITS),
  });
}
