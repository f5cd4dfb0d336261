import type { CSSProperties } from "react";

export type ColorId = "yellow" | "blue" | "green" | "pink" | "purple" | "gray";

/** The panel colours in menu order: surface colour, menu name and the memo panel's longer name. */
export const memoColors: readonly { id: ColorId; background: string; name: string; label: string }[] = [
  { id: "yellow", background: "#FEF49C", name: "黄色", label: "奶油黄" },
  { id: "blue", background: "#ADF4FF", name: "蓝色", label: "冰蓝" },
  { id: "green", background: "#B2FFA0", name: "绿色", label: "嫩绿" },
  { id: "pink", background: "#FFC7C7", name: "粉色", label: "粉红" },
  { id: "purple", background: "#B6CAFF", name: "紫色", label: "雾霾蓝" },
  { id: "gray", background: "#EEEEEE", name: "灰色", label: "浅灰" },
];

export const defaultColorId: ColorId = "gray";

/** Colour ids of earlier versions and what they became. */
export const formerColorIds: Readonly<Record<string, ColorId>> = {
  mint: "green",
  sakura: "pink",
  lemon: "yellow",
  sky: "blue",
  lavender: "purple",
  peach: "yellow",
};

export function isColorId(value: unknown): value is ColorId {
  return memoColors.some((c) => c.id === value);
}

/** The inline style of a panel surface in a colour; `extra` overrides any of it. */
export function memoSurfaceStyle(colorId: ColorId = "yellow", extra?: CSSProperties): CSSProperties {
  const colour = memoColors.find((c) => c.id === colorId) ?? memoColors[0];
  return {
    background: colour.background,
    color: "var(--color-vantu-memo-ink)",
    borderColor: "var(--color-vantu-memo-hairline)",
    boxShadow: "var(--vantu-memo-shadow), 0 0 0 1px var(--color-vantu-memo-hairline)",
    ...extra,
  };
}
