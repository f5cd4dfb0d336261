import { useEffect, useState } from "react";
import { useAuthStore } from "@/auth/authStore";
import { readUiColor, PANEL_COLOR_EVENT } from "@/shell/preferences/uiPreferences";
import { isColorId, type ColorId } from "@/shell/preferences/panelColors";

/**
 * The colour a panel is drawn in: the signed-in user's colour, re-read when the user changes and
 * following every colour change at once. Every panel shows the same colour.
 */
export function usePanelColor(_panel?: string): [ColorId, (colorId: ColorId) => void] {
  const uid = useAuthStore((s) => s.user?.uid ?? null);
  const [colorId, setColorId] = useState<ColorId>(() => readUiColor(uid));

  useEffect(() => {
    setColorId(readUiColor(uid));
  }, [uid]);

  useEffect(() => {
    const onColor = (event: Event) => {
      const next = (event as CustomEvent<{ colorId?: unknown }>).detail?.colorId;
      if (isColorId(next)) setColorId(next);
    };
    window.addEventListener(PANEL_COLOR_EVENT, onColor);
    return () => window.removeEventListener(PANEL_COLOR_EVENT, onColor);
  }, []);

  return [colorId, setColorId];
}
