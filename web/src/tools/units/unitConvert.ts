// 单位换算: one value between two units of a quantity family.
import { significant } from "../numberFormat";

export interface UnitDef {
  id: string;
  label: string;
  /** Factor to the family's base unit; absent for temperature, which converts by formula. */
  factor?: number;
}

export interface UnitFamily {
  id: string;
  label: string;
  from: string;
  to: string;
  hint?: string;
  units: UnitDef[];
}

const PI = Math.PI;

export const UNIT_FAMILIES: UnitFamily[] = [
  {
    id: "length", label: "长度", from: "m", to: "ft",
    units: [
      { id: "mm", factor: 0.001, label: "毫米 (mm)" },
      { id: "cm", factor: 0.01, label: "厘米 (cm)" },
      { id: "m", factor: 1, label: "米 (m)" },
      { id: "km", factor: 1000, label: "千米 (km)" },
      { id: "in", factor: 0.0254, label: "英寸 (in)" },
      { id: "ft", factor: 0.3048, label: "英尺 (ft)" },
      { id: "yd", factor: 0.9144, label: "码 (yd)" },
      { id: "mi", factor: 1609.344, label: "英里 (mi)" },
      { id: "nmi", factor: 1852, label: "海里 (nmi)" },
    ],
  },
  {
    id: "area", label: "面积", from: "m2", to: "ft2",
    units: [
      { id: "mm2", factor: 1e-6, label: "平方毫米 (mm²)" },
      { id: "cm2", factor: 1e-4, label: "平方厘米 (cm²)" },
      { id: "m2", factor: 1, label: "平方米 (m²)" },
      { id: "km2", factor: 1e6, label: "平方千米 (km²)" },
      { id: "ha", factor: 1e4, label: "公顷 (ha)" },
      { id: "in2", factor: 0.00064516, label: "平方英寸 (in²)" },
      { id: "ft2", factor: 0.09290304, label: "平方英尺 (ft²)" },
      { id: "yd2", factor: 0.83612736, label: "平方码 (yd²)" },
      { id: "acre", factor: 4046.8564224, label: "英亩 (acre)" },
    ],
  },
  {
    id: "volume", label: "体积", from: "L", to: "gal_us",
    units: [
      { id: "mL", factor: 0.001, label: "毫升 (mL)" },
      { id: "L", factor: 1, label: "升 (L)" },
      { id: "m3", factor: 1000, label: "立方米 (m³)" },
      { id: "in3", factor: 0.016387064, label: "立方英寸 (in³)" },
      { id: "ft3", factor: 28.316846592, label: "立方英尺 (ft³)" },
      { id: "gal_us", factor: 3.785411784, label: "加仑·美制 (gal)" },
      { id: "qt", factor: 0.946352946, label: "夸脱·美制 (qt)" },
      { id: "pt", factor: 0.473176473, label: "品脱·美制 (pt)" },
      { id: "cup", factor: 0.2365882365, label: "杯·美制 (cup)" },
      { id: "fl_oz", factor: 0.0295735295625, label: "液盎司·美制 (fl oz)" },
    ],
  },
  {
    id: "weight", label: "重量", from: "kg", to: "lb",
    units: [
      { id: "mg", factor: 1e-6, label: "毫克 (mg)" },
      { id: "g", factor: 0.001, label: "克 (g)" },
      { id: "kg", factor: 1, label: "千克 (kg)" },
      { id: "t", factor: 1000, label: "吨 (t)" },
      { id: "oz", factor: 0.028349523125, label: "盎司 (oz)" },
      { id: "lb", factor: 0.45359237, label: "磅 (lb)" },
      { id: "st", factor: 6.35029318, label: "英石 (st)" },
    ],
  },
  {
    id: "temperature", label: "温度", from: "c", to: "f",
    units: [
      { id: "c", label: "摄氏度 (°C)" },
      { id: "f", label: "华氏度 (°F)" },
      { id: "k", label: "开尔文 (K)" },
    ],
  },
  {
    id: "speed", label: "速度", from: "kmh", to: "mph",
    units: [
      { id: "mps", factor: 1, label: "米/秒 (m/s)" },
      { id: "kmh", factor: 1000 / 3600, label: "千米/时 (km/h)" },
      { id: "mph", factor: 1609.344 / 3600, label: "英里/时 (mph)" },
      { id: "kn", factor: 1852 / 3600, label: "节 (kn)" },
      { id: "fps", factor: 0.3048, label: "英尺/秒 (ft/s)" },
    ],
  },
  {
    id: "storage", label: "数据存储", from: "MB", to: "MiB",
    hint: "KB/MB 为十进制（1000），KiB/MiB 为二进制（1024）",
    units: [
      { id: "bit", factor: 1 / 8, label: "比特 (bit)" },
      { id: "B", factor: 1, label: "字节 (B)" },
      { id: "KB", factor: 1000, label: "千字节 KB (10³)" },
      { id: "KiB", factor: 1024, label: "千字节 KiB (2¹⁰)" },
      { id: "MB", factor: 1e6, label: "兆字节 MB (10⁶)" },
      { id: "MiB", factor: 1024 ** 2, label: "兆字节 MiB (2²⁰)" },
      { id: "GB", factor: 1e9, label: "吉字节 GB (10⁹)" },
      { id: "GiB", factor: 1024 ** 3, label: "吉字节 GiB (2³⁰)" },
      { id: "TB", factor: 1e12, label: "太字节 TB (10¹²)" },
      { id: "TiB", factor: 1024 ** 4, label: "太字节 TiB (2⁴⁰)" },
    ],
  },
  {
    id: "time", label: "时间", from: "h", to: "min",
    units: [
      { id: "ms", factor: 0.001, label: "毫秒 (ms)" },
      { id: "s", factor: 1, label: "秒 (s)" },
      { id: "min", factor: 60, label: "分钟 (min)" },
      { id: "h", factor: 3600, label: "小时 (h)" },
      { id: "d", factor: 86400, label: "天 (d)" },
      { id: "wk", factor: 604800, label: "周 (wk)" },
    ],
  },
  {
    id: "pressure", label: "压力", from: "atm", to: "psi",
    units: [
      { id: "Pa", factor: 1, label: "帕斯卡 (Pa)" },
      { id: "kPa", factor: 1000, label: "千帕 (kPa)" },
      { id: "MPa", factor: 1e6, label: "兆帕 (MPa)" },
      { id: "bar", factor: 1e5, label: "巴 (bar)" },
      { id: "atm", factor: 101325, label: "标准大气压 (atm)" },
      { id: "psi", factor: 6894.757293168, label: "磅力/平方英寸 (psi)" },
      { id: "mmHg", factor: 133.322387415, label: "毫米汞柱 (mmHg)" },
      { id: "torr", factor: 133.322368421, label: "托 (torr)" },
    ],
  },
  {
    id: "energy", label: "能量", from: "J", to: "kWh",
    units: [
      { id: "J", factor: 1, label: "焦耳 (J)" },
      { id: "kJ", factor: 1000, label: "千焦 (kJ)" },
      { id: "cal", factor: 4.184, label: "卡 (cal)" },
      { id: "kcal", factor: 4184, label: "千卡 (kcal)" },
      { id: "Wh", factor: 3600, label: "瓦时 (Wh)" },
      { id: "kWh", factor: 3.6e6, label: "千瓦时 (kWh)" },
      { id: "BTU", factor: 1055.05585262, label: "英热单位 (BTU)" },
      { id: "eV", factor: 1.602176634e-19, label: "电子伏特 (eV)" },
    ],
  },
  {
    id: "power", label: "功率", from: "W", to: "hp_metric",
    units: [
      { id: "W", factor: 1, label: "瓦 (W)" },
      { id: "kW", factor: 1000, label: "千瓦 (kW)" },
      { id: "MW", factor: 1e6, label: "兆瓦 (MW)" },
      { id: "hp_metric", factor: 735.49875, label: "马力·公制 (PS)" },
      { id: "hp_imperial", factor: 745.6998715822702, label: "马力·英制 (hp)" },
    ],
  },
  {
    id: "angle", label: "角度", from: "deg", to: "rad",
    units: [
      { id: "deg", factor: PI / 180, label: "度 (°)" },
      { id: "rad", factor: 1, label: "弧度 (rad)" },
      { id: "gon", factor: PI / 200, label: "百分度 (gon)" },
      { id: "arcmin", factor: PI / 180 / 60, label: "角分 (′)" },
      { id: "arcsec", factor: PI / 180 / 3600, label: "角秒 (″)" },
    ],
  },
];

export const DEFAULT_FAMILY = "length";
export const DEFAULT_VALUE = "1";

export function unitFamily(id: string): UnitFamily | undefined {
  return UNIT_FAMILIES.find((f) => f.id === id);
}

function toCelsius(v: number, unit: string): number | null {
  if (unit === "c") return v;
  if (unit === "f") return ((v - 32) * 5) / 9;
  if (unit === "k") return v - 273.15;
  return null;
}

function fromCelsius(c: number, unit: string): number | null {
  if (unit === "c") return c;
  if (unit === "f") return (c * 9) / 5 + 32;
  if (unit === "k") return c + 273.15;
  return null;
}

/** The converted number, or null for a non-finite value or an unknown family or unit. */
export function convertUnit(family: string, value: number, from: string, to: string): number | null {
  if (!Number.isFinite(value)) return null;
  if (family === "temperature") {
    const c = toCelsius(value, from);
    return c === null ? null : fromCelsius(c, to);
  }
  const units = unitFamily(family)?.units ?? [];
  const a = units.find((u) => u.id === from)?.factor;
  const b = units.find((u) => u.id === to)?.factor;
  if (a === undefined || b === undefined) return null;
  return (value * a) / b;
}

/** The result box: 10 significant digits in shortest form, or "—". */
export function unitResultText(result: number | null): string {
  return result !== null && Number.isFinite(result) ? significant(result, 10) : "—";
}

export interface UnitConvertInputs {
  family: string;
  value: string;
  from: string;
  to: string;
}

/** The result box for the current inputs. */
export function unitConvertText(inputs: UnitConvertInputs): string {
  return unitResultText(convertUnit(inputs.family, Number(inputs.value), inputs.from, inputs.to));
}

/** "交换单位": swap the units and carry a finite result over into the value field. */
export function swapUnits(inputs: UnitConvertInputs): UnitConvertInputs {
  const result = convertUnit(inputs.family, Number(inputs.value), inputs.from, inputs.to);
  const value = result !== null && Number.isFinite(result) ? significant(result, 10) : inputs.value;
  return { family: inputs.family, value, from: inputs.to, to: inputs.from };
}

/** Choosing a family resets both units to its defaults; the value stays. */
export function chooseFamily(inputs: UnitConvertInputs, familyId: string): UnitConvertInputs {
  const family = unitFamily(familyId);
  if (!family) return inputs;
  return { family: family.id, value: inputs.value, from: family.from, to: family.to };
}
