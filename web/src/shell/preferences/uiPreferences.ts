import { readStored, writeStored, writeStoredJson } from "@/shell/storage";
import { userKey } from "@/shell/preferences/userKey";
import { defaultColorId, formerColorIds, isColorId, type ColorId } from "@/shell/preferences/panelColors";

export type FontSize = "sm" | "md" | "lg";

export const PANEL_COLOR_EVENT = "vantu-panel-color";

const colorKey = (uid?: string | null) => `vantu.ui.color.${userKey(uid)}`;
const fontKey = (uid?: string | null) => `vantu.ui.fontSize.${userKey(uid)}`;
const legacyKey = (uid?: string | null) => `vantu.memo.pref.${userKey(uid)}`;

const isFontSize = (v: unknown): v is FontSize => v === "sm" || v === "md" || v === "lg";

type LegacyRecord = { colorId: ColorId; fontSize: FontSize };

/** The earlier combined record, normalised; a carried-over or replaced colour is written back. */
function readLegacyRecord(uid?: string | null): LegacyRecord {
  const defaults: LegacyRecord = { colorId: defaultColorId, fontSize: "md" };
  const raw = readStored(legacyKey(uid));
  if (raw === null) return defaults;
  let parsed: { colorId?: unknown; fontSize?: unknown } = {};
  try {
    const value: unknown = JSON.parse(raw);
    if (value && typeof value === "object" && !Array.isArray(value)) parsed = value;
  } catch {
    return defaults;
  }
  const stored = parsed.colorId;
  const colorId = isColorId(stored)
    ? stored
    : typeof stored === "string" && stored in formerColorIds
      ? formerColorIds[stored]
      : defaultColorId;
  const record = { colorId, fontSize: isFontSize(parsed.fontSize) ? parsed.fontSize : "md" } as LegacyRecord;
  if (colorId !== stored) writeStoredJson(legacyKey(uid), { ...parsed, ...record });
  return record;
}

export function readUiColor(uid?: string | null): ColorId {
  const stored = readStored(colorKey(uid));
  if (stored !== null) return isColorId(stored) ? stored : defaultColorId;
  return readLegacyRecord(uid).colorId;
}

export function writeUiColor(colorId: ColorId, uid?: string | null): void {
  writeStored(colorKey(uid), colorId);
  writeStoredJson(legacyKey(uid), { colorId, fontSize: readUiFontSize(uid) });
  window.dispatchEvent(new CustomEvent(PANEL_COLOR_EVENT, { detail: { colorId, target: "global" } }));
}

export function readUiFontSize(uid?: string | null): FontSize {
  const stored = readStored(fontKey(uid));
  return isFontSize(stored) ? stored : readLegacyRecord(uid).fontSize;
}

export function applyFontSize(size: FontSize): void {
  document.documentElement.setAttribute("data-vantu-font", size);
}

export function writeUiFontSize(size: FontSize, uid?: string | null): void {
  writeStored(fontKey(uid), size);
  applyFontSize(size);
  writeStoredJson(legacyKey(uid), { colorId: readUiColor(uid), fontSize: size });
}
