import { create } from "zustand";
import { windowConstants } from "@/window/windowConstants";
import {
  occupationPrefKeys,
  readOccupationPrefs,
  type LanguagePreference,
} from "@/shell/occupationPrefsStorage";
import { writeStoredJson } from "@/shell/storage";

export type PanelName = "memo" | "category" | "news" | "tools" | "chat";
export type ActivePanel = "none" | PanelName;
export type MemoTab = string;

export const panelNames: readonly PanelName[] = ["memo", "category", "news", "tools", "chat"];

type UiState = {
  activePanel: ActivePanel;
  isLoginPanelOpen: boolean;
  isAccountMenuOpen: boolean;
  isOccupationPickerOpen: boolean;
  occupationPickerMode: "onboarding" | "edit";
  /** The last panel change also resized the window: swap without sliding. */
  panelSwapInstant: boolean;
  resumePanelAfterAuth: PanelName | null;
  isRevealed: boolean;
  expandedWidth: number;
  expandedHeight: number;
  selectedOccupations: string[];
  occupationDetails: string[];
  topics: string[];
  languagePreference: LanguagePreference;
  customOccupation: string;
  chatDraft: string;
  voiceSearchQuery: string | null;
  memoTabRequest: MemoTab | null;
  contentRevision: number;

  openPanel(panel: ActivePanel | "login"): void;
  closePanels(): void;
  togglePanel(panel: ActivePanel | "login"): void;
  openAccountMenu(): void;
  closeAccountMenu(): void;
  toggleAccountMenu(): void;
  openOccupationPicker(mode: "onboarding" | "edit"): void;
  closeOccupationPicker(): void;
  setIsRevealed(value: boolean): void;
  setExpandedSize(width: number, height: number): void;
  setSelectedOccupations(list: string[]): void;
  setOccupationDetails(list: string[]): void;
  setTopics(list: string[]): void;
  setLanguagePreference(value: LanguagePreference): void;
  setCustomOccupation(text: string): void;
  completeOccupationOnboarding(list: string[]): void;
  hydrateOccupationPreferences(): void;
  setChatDraft(text: string): void;
  setVoiceSearchQuery(text: string | null): void;
  setMemoTabRequest(tab: MemoTab | null): void;
  setResumePanelAfterAuth(panel: PanelName | null): void;
  bumpContentRevision(): void;
};

const isWide = (p: ActivePanel) => p === "category" || p === "tools";
const resizesWithNews = (p: ActivePanel) => p === "news" || isWide(p);

const narrowSize = { expandedWidth: windowConstants.baseWidth, expandedHeight: windowConstants.fallbackMaxHeight };
const wideSize = { expandedWidth: windowConstants.wideWidth, expandedHeight: windowConstants.wideHeight };

/** The size change of moving from one panel to another, and whether the window resizes. */
function panelTransition(previous: ActivePanel, next: PanelName) {
  const enteringNews = next === "news" && previous !== "news";
  const leavingNews = previous === "news" && next !== "news";
  const enteringWide = isWide(next) && !isWide(previous);
  const leavingWide = isWide(previous) && !isWide(next);
  const size = enteringWide ? wideSize : enteringNews || leavingNews || leavingWide ? narrowSize : null;
  return { size, instant: enteringNews || leavingNews || enteringWide || leavingWide };
}

const closedState = {
  activePanel: "none" as ActivePanel,
  isLoginPanelOpen: false,
  isAccountMenuOpen: false,
};

export const uiStore = create<UiState>()((set, get) => {
  const persist =
    <K extends keyof typeof occupationPrefKeys>(field: K) =>
    (value: UiState[K]) => {
      writeStoredJson(occupationPrefKeys[field], value);
      set({ [field]: value } as Pick<UiState, K>);
    };

  return {
    ...closedState,
    isOccupationPickerOpen: false,
    occupationPickerMode: "onboarding",
    panelSwapInstant: false,
    resumePanelAfterAuth: null,
    isRevealed: false,
    expandedWidth: windowConstants.baseWidth,
    expandedHeight: windowConstants.fallbackMaxHeight,
    selectedOccupations: [],
    occupationDetails: [],
    topics: [],
    languagePreference: "zh",
    customOccupation: "",
    chatDraft: "",
    voiceSearchQuery: null,
    memoTabRequest: null,
    contentRevision: 0,

    openPanel(panel) {
      if (panel === "none") return get().closePanels();
      if (panel === "login") {
        set({ ...closedState, isLoginPanelOpen: true, isRevealed: true, panelSwapInstant: false });
        return;
      }
      const { size, instant } = panelTransition(get().activePanel, panel);
      set({
        ...(size && windowConstants.isDesktopShell() ? size : {}),
        ...closedState,
        activePanel: panel,
        isRevealed: true,
        panelSwapInstant: instant,
      });
    },
    closePanels() {
      const resized = resizesWithNews(get().activePanel);
      set({
        ...(resized && windowConstants.isDesktopShell() ? narrowSize : {}),
        ...closedState,
        resumePanelAfterAuth: null,
        panelSwapInstant: resized,
      });
    },
    togglePanel(panel) {
      const s = get();
      const isOpen =
        panel === "none" ||
        (panel === "login" ? s.isLoginPanelOpen : s.activePanel === panel && !s.isLoginPanelOpen);
      if (isOpen) s.closePanels();
      else s.openPanel(panel);
    },
    openAccountMenu() {
      set({ activePanel: "none", isLoginPanelOpen: false, isAccountMenuOpen: true, isRevealed: true });
    },
    closeAccountMenu() {
      set({ isAccountMenuOpen: false });
    },
    toggleAccountMenu() {
      if (get().isAccountMenuOpen) get().closeAccountMenu();
      else get().openAccountMenu();
    },
    openOccupationPicker(mode) {
      set({ isOccupationPickerOpen: true, occupationPickerMode: mode, isAccountMenuOpen: false, isRevealed: true });
    },
    closeOccupationPicker() {
      set({ isOccupationPickerOpen: false });
    },
    setIsRevealed(value) {
      set({ isRevealed: value });
    },
    setExpandedSize(width, height) {
      set({ expandedWidth: Math.round(width), expandedHeight: Math.round(height) });
    },
    setSelectedOccupations: persist("selectedOccupations"),
    setOccupationDetails: persist("occupationDetails"),
    setTopics: persist("topics"),
    setLanguagePreference: persist("languagePreference"),
    setCustomOccupation: persist("customOccupation"),
    completeOccupationOnboarding(list) {
      get().setSelectedOccupations(list);
    },
    hydrateOccupationPreferences() {
      set(readOccupationPrefs());
    },
    setChatDraft(text) {
      set({ chatDraft: text });
    },
    setVoiceSearchQuery(text) {
      set({ voiceSearchQuery: text });
    },
    setMemoTabRequest(tab) {
      set({ memoTabRequest: tab });
    },
    setResumePanelAfterAuth(panel) {
      set({ resumePanelAfterAuth: panel });
    },
    bumpContentRevision() {
      set((s) => ({ contentRevision: s.contentRevision + 1 }));
    },
  };
});

export const useUiStore = uiStore;
