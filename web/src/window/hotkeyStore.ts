import { create } from "zustand";

export type Hotkeys = { toggleBar: string };

type HotkeyState = {
  hotkeys: Hotkeys;
  setHotkeys(partial: Partial<Hotkeys>): void;
};

/** The global shortcut that summons the bar. */
export const DEFAULT_TOGGLE_BAR_SHORTCUT = "Alt+Space";

export const hotkeyStore = create<HotkeyState>()((set) => ({
  hotkeys: { toggleBar: DEFAULT_TOGGLE_BAR_SHORTCUT },
  setHotkeys(partial) {
    set((s) => ({ hotkeys: { ...s.hotkeys, ...partial } }));
  },
}));

export const useHotkeyStore = hotkeyStore;
