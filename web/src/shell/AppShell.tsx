import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { authStore, showAuthToast, useAuthStore } from "@/auth/authStore";
import { LoginPanel, loadProfileAndBookmarks, OccupationPicker } from "@/auth";
import { AccountMenu, useAppMenu } from "@/menus";
import { navStore } from "@/navigation";
import { prefetchMorningNews } from "@/news";
import { stopSpeaking } from "@/speech";
import { runManualUpdateCheck, UPDATE_READY_EVENT, useUpdater, type UpdateState } from "@/update";
import { isDesktopShell, listenNative } from "@/shell/bridge";
import { Bar } from "@/shell/bar/Bar";
import { hydrateStores } from "@/shell/hydrateStores";
import { invokeCommand } from "@/shell/invokeCommand";
import { KeySink } from "@/shell/KeySink";
import { sendOpeningRequests } from "@/shell/openingRequest";
import { WithCode } from "@/shell/panelCode";
import { preloadPanels } from "@/shell/panelPreload";
import { PANELS } from "@/shell/panelTable";
import { PanelSlot, usePanelDirection } from "@/shell/PanelSlot";
import { applyFontSize, readUiFontSize } from "@/shell/preferences/uiPreferences";
import { logPanelView } from "@/shell/telemetry";
import { ToastSlot, type UpdateBanner } from "@/shell/ToastSlot";
import { uiStore, useUiStore, type PanelName } from "@/shell/uiStore";
import { useForegroundAndShortcut } from "@/window/useForegroundAndShortcut";
import { useWindowSizeSync } from "@/window/useWindowSizeSync";

/** Start-up: stored preferences, a ping, the signed-in user, and a preview request in the address. */
function startUp(): void {
  hydrateStores();
  invokeCommand("settings_ping").catch(() => {});
  void authStore.getState().init();
  const preview = new URLSearchParams(window.location.search).get("vantuPreview");
  const ui = uiStore.getState();
  if (preview === "newspaper") {
    ui.setExpandedSize(466, 548);
    ui.openPanel("news");
  } else if (preview === "account") {
    ui.openAccountMenu();
  }
}

/** Loads the profile and bookmarks of each user who signs in; a guest has no bookmarks. */
function useSignedInUser(): void {
  const isLoading = useAuthStore((s) => s.isLoading);
  const uid = useAuthStore((s) => s.user?.uid ?? null);

  useEffect(() => {
    applyFontSize(readUiFontSize(uid));
  }, [uid]);

  useEffect(() => {
    if (isLoading) return;
    if (!uid) {
      navStore.getState().setBookmarks([]);
      return;
    }
    let current = true;
    loadProfileAndBookmarks(uid)
      .then((profile) => {
        if (!current) return;
        const ui = uiStore.getState();
        // The news prefetch falls back to what was stored here before the profile arrived.
        const before = { occupations: ui.selectedOccupations, topics: ui.topics, language: ui.languagePreference };
        if (profile.occupations.length) ui.setSelectedOccupations(profile.occupations);
        ui.setOccupationDetails(profile.occupationDetails);
        ui.setTopics(profile.topics);
        if (profile.languagePreference) ui.setLanguagePreference(profile.languagePreference);
        if (profile.customOccupation) ui.setCustomOccupation(profile.customOccupation);
        navStore.getState().setBookmarks(profile.bookmarks);
        void prefetchMorningNews({
          uid,
          occupations: profile.occupations.length ? profile.occupations : before.occupations,
          topics: profile.topics.length ? profile.topics : before.topics,
          languagePreference: profile.languagePreference ?? before.language,
        });
      })
      .catch(() => {});
    return () => {
      current = false;
    };
  }, [isLoading, uid]);
}

/** The update banner: raised by the automatic check or by a manual one elsewhere on the page. */
function useUpdateBanner() {
  const [banner, setBanner] = useState<UpdateBanner>(null);
  const onReady = useCallback((state: UpdateState) => {
    if (state.availableVersion) setBanner({ version: state.availableVersion });
  }, []);
  const onError = useCallback((state: UpdateState) => {
    if (state.message) showAuthToast(state.message);
  }, []);
  const updater = useUpdater(onReady, onError);

  useEffect(() => {
    const onUpdateReady = (event: Event) => {
      const version = (event as CustomEvent<{ version?: unknown }>).detail?.version;
      if (typeof version === "string" && version) setBanner({ version });
    };
    window.addEventListener(UPDATE_READY_EVENT, onUpdateReady);
    return () => window.removeEventListener(UPDATE_READY_EVENT, onUpdateReady);
  }, []);

  useEffect(() => {
    if (!isDesktopShell()) return;
    return listenNative("vantu-manual-check-update", () => void runManualUpdateCheck(showAuthToast));
  }, []);

  return { banner, dismiss: () => setBanner(null), currentVersion: updater.currentVersion };
}

/** The open panel; while its code is still loading, its loading state. */
function PanelView({ panel }: { panel: PanelName }) {
  const { code, Loading } = PANELS[panel];
  // Keyed: the loaded screen a panel's view holds is that panel's.
  return <WithCode key={panel} code={code} props={{}} fallback={<Loading />} />;
}

async function signOut(): Promise<void> {
  uiStore.getState().closeAccountMenu();
  try {
    await authStore.getState().logout();
    navStore.getState().setBookmarks([]);
  } catch {
    /* still signed in; nothing changed */
  }
}

/** The page's root: the bar, the toast, and below the bar the one screen that is open. */
export function AppShell() {
  useWindowSizeSync();
  useForegroundAndShortcut();
  useAppMenu();
  useSignedInUser();
  const { banner, dismiss, currentVersion } = useUpdateBanner();

  const activePanel = useUiStore((s) => s.activePanel);
  const isLoginPanelOpen = useUiStore((s) => s.isLoginPanelOpen);
  const isAccountMenuOpen = useUiStore((s) => s.isAccountMenuOpen);
  const isOccupationPickerOpen = useUiStore((s) => s.isOccupationPickerOpen);
  const panelSwapInstant = useUiStore((s) => s.panelSwapInstant);
  const direction = usePanelDirection(activePanel);

  // Before the start-up, which may open a panel already (a preview in the address).
  useLayoutEffect(() => sendOpeningRequests((panel) => PANELS[panel].opening), []);

  // In the commit of the first render. The window was asked to show before this script ran
  // (shell/boot/bootPage.ts: the bar's markup is in the page as it arrives).
  const started = useRef(false);
  useLayoutEffect(() => {
    if (started.current) return;
    started.current = true;
    startUp();
  }, []);

  // Every panel's code, once the bar is shown and the page idle: no first opening waits for it.
  useEffect(() => preloadPanels(), []);

  useEffect(() => {
    logPanelView(activePanel);
    if (activePanel !== "news") stopSpeaking().catch(() => {});
  }, [activePanel]);

  useEffect(() => {
    if (!isAccountMenuOpen) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "Escape") uiStore.getState().closeAccountMenu();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [isAccountMenuOpen]);

  const somethingOpen = activePanel !== "none" || isLoginPanelOpen || isAccountMenuOpen || isOccupationPickerOpen;
  const wideOrNews = activePanel === "category" || activePanel === "tools" || activePanel === "news";
  const centred = somethingOpen && !wideOrNews;

  const slotKey = isLoginPanelOpen ? "login" : isAccountMenuOpen ? "account" : activePanel;
  const screen = isLoginPanelOpen ? (
    <LoginPanel />
  ) : isAccountMenuOpen ? (
    <AccountMenu currentVersion={currentVersion} onLogout={() => void signOut()} />
  ) : activePanel !== "none" ? (
    <PanelView panel={activePanel} />
  ) : null;

  return (
    <div
      data-window="main"
      data-vantu-shell
      tabIndex={-1}
      className="relative flex h-full w-full flex-col overflow-hidden bg-transparent outline-none"
    >
      <KeySink />
      <div data-vantu-bar className={`flex shrink-0 px-2 pt-2 ${centred ? "justify-center" : "justify-start"}`}>
        <div className="w-[450px]">
          <Bar />
        </div>
      </div>
      <ToastSlot banner={banner} onDismissBanner={dismiss} />
      <div className="min-h-0 flex-1 px-2 pb-2 pt-2">
        <PanelSlot slotKey={slotKey} instant={panelSwapInstant} direction={direction}>
          {screen}
        </PanelSlot>
      </div>
      <OccupationPicker />
    </div>
  );
}
