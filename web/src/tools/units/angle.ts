// 角度弧度换算: degrees, radians and grads.
import { fixed } from "../numberFormat";
import { fail, type Failure } from "../result";

export type AngleUnit = "deg" | "rad" | "grad";

export const ANGLE_UNITS: { id: AngleUnit; label: string }[] = [
  { id: "deg", label: "度 (°)" },
  { id: "rad", label: "弧度 (rad)" },
  { id: "grad", label: "百分度 (grad)" },
];
export const ANGLE_DEFAULTS = { value: "180", unit: "deg" as AngleUnit };

export interface AngleValues {
  deg: number;
  rad: number;
  grad: number;
  degText: string;
  radText: string;
  gradText: string;
  summaryText: string;
}

export type AngleResult = { ok: true; empty: true } | ({ ok: true; empty: false } & AngleValues) | Failure;

export function angleConvert(text: string, unit: AngleUnit): AngleResult {
  if (text.trim() === "") return { ok: true, empty: true };
  const v = Number(text);
  if (!Number.isFinite(v)) return fail("请输入有效数字");
  const deg = unit === "rad" ? (v * 180) / Math.PI : unit === "grad" ? (v * 180) / 200 : v;
  const rad = (deg * Math.PI) / 180;
  const grad = (deg * 200) / 180;
  const degText = fixed(deg, 6);
  const radText = fixed(rad, 6);
  const gradText = fixed(grad, 6);
  return {
    ok: true,
    empty: false,
    deg,
    rad,
    grad,
    degText,
    radText,
    gradText,
    summaryText: `${degText} °\n${radText} rad\n${gradText} grad`,
  };
}

/** The "常用值" table: degrees and radians with 6 decimals. */
export const COMMON_ANGLES = [30, 45, 60, 90, 180, 360].map((deg) => ({
  deg,
  radText: fixed((deg * Math.PI) / 180, 6),
}));
