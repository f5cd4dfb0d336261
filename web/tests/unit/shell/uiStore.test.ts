import { uiStore, type ActivePanel, type PanelName } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores } from "../fakeBridge";

const size = () => [uiStore.getState().expandedWidth, uiStore.getState().expandedHeight];
const state = () => uiStore.getState();

function startAt(panel: ActivePanel, width = 466, height = 548) {
  uiStore.setState({ activePanel: panel, expandedWidth: width, expandedHeight: height });
}

describe("openPanel size transitions", () => {
  beforeEach(() => {
    resetStores();
    localStorage.clear();
  });
  afterEach(removeFakeBridge);

  // from, to, size before, size inside the shell after, swap instantly
  const cases: [ActivePanel, PanelName, [number, number], [number, number], boolean][] = [
    ["none", "tools", [466, 548], [1080, 760], true],
    ["none", "category", [466, 548], [1080, 760], true],
    ["tools", "category", [1080, 760], [1080, 760], false],
    ["category", "tools", [900, 700], [900, 700], false],
    ["tools", "chat", [1080, 760], [466, 548], true],
    ["news", "category", [466, 600], [1080, 760], true],
    ["chat", "news", [800, 700], [466, 548], true],
    ["news", "memo", [466, 700], [466, 548], true],
    ["chat", "memo", [800, 700], [800, 700], false],
    ["memo", "chat", [700, 600], [700, 600], false],
    ["none", "memo", [640, 500], [640, 500], false],
    ["none", "news", [640, 500], [466, 548], true],
    ["news", "news", [466, 700], [466, 700], false],
  ];

  it.each(cases)("inside the shell %s → %s", (from, to, before, after, instant) => {
    installFakeBridge();
    startAt(from, ...before);
    state().openPanel(to);
    expect(size()).toEqual(after);
    expect(state().activePanel).toBe(to);
    expect(state().panelSwapInstant).toBe(instant);
    expect(state().isRevealed).toBe(true);
  });

  it.each(cases)("outside the shell %s → %s keeps the size", (from, to, before, _after, instant) => {
    removeFakeBridge();
    startAt(from, ...before);
    state().openPanel(to);
    expect(size()).toEqual(before);
    expect(state().panelSwapInstant).toBe(instant);
  });

  it("runs the documented sequence tools → category → chat", () => {
    installFakeBridge();
    state().openPanel("tools");
    expect([...size(), state().panelSwapInstant]).toEqual([1080, 760, true]);
    state().openPanel("category");
    expect([...size(), state().panelSwapInstant]).toEqual([1080, 760, false]);
    state().openPanel("chat");
    expect([...size(), state().panelSwapInstant]).toEqual([466, 548, true]);
  });

  it("closes the sign-in panel and the account menu but not the occupation picker", () => {
    uiStore.setState({ isLoginPanelOpen: true, isAccountMenuOpen: true, isOccupationPickerOpen: true });
    state().openPanel("memo");
    expect(state()).toMatchObject({ isLoginPanelOpen: false, isAccountMenuOpen: false, isOccupationPickerOpen: true });
  });

  it.each([
    ["news", [466, 548], true],
    ["tools", [466, 548], true],
    ["category", [466, 548], true],
    ["chat", [800, 700], false],
    ["memo", [800, 700], false],
  ] as const)("closePanels from %s inside the shell", (from, after, instant) => {
    installFakeBridge();
    startAt(from, 800, 700);
    uiStore.setState({ resumePanelAfterAuth: "chat" });
    state().closePanels();
    expect(size()).toEqual(after);
    expect(state()).toMatchObject({ activePanel: "none", panelSwapInstant: instant, resumePanelAfterAuth: null });
  });

  it("opens the sign-in panel without touching the size", () => {
    installFakeBridge();
    startAt("tools", 1080, 760);
    state().openPanel("login");
    expect(size()).toEqual([1080, 760]);
    expect(state()).toMatchObject({ activePanel: "none", isLoginPanelOpen: true, panelSwapInstant: false, isRevealed: true });
  });

  it("opening none closes everything", () => {
    startAt("chat");
    uiStore.setState({ isAccountMenuOpen: true });
    state().openPanel("none");
    expect(state()).toMatchObject({ activePanel: "none", isAccountMenuOpen: false });
  });
});

describe("togglePanel and the account menu", () => {
  beforeEach(() => resetStores());

  it("closes an open panel and opens a closed one", () => {
    state().togglePanel("news");
    expect(state().activePanel).toBe("news");
    state().togglePanel("news");
    expect(state().activePanel).toBe("none");
  });

  it("opens news over the sign-in panel", () => {
    state().openPanel("login");
    state().togglePanel("news");
    expect(state()).toMatchObject({ activePanel: "news", isLoginPanelOpen: false });
  });

  it("toggles the sign-in panel itself", () => {
    state().togglePanel("login");
    expect(state().isLoginPanelOpen).toBe(true);
    state().togglePanel("login");
    expect(state().isLoginPanelOpen).toBe(false);
  });

  it("opens the account menu in place of a panel and toggles it shut", () => {
    startAt("chat", 700, 600);
    state().toggleAccountMenu();
    expect(state()).toMatchObject({ activePanel: "none", isAccountMenuOpen: true, isRevealed: true, expandedWidth: 700 });
    state().toggleAccountMenu();
    expect(state().isAccountMenuOpen).toBe(false);
  });

  it("opens the occupation picker over the active panel and closes the account menu", () => {
    startAt("memo");
    uiStore.setState({ isAccountMenuOpen: true });
    state().openOccupationPicker("edit");
    expect(state()).toMatchObject({
      activePanel: "memo",
      isOccupationPickerOpen: true,
      occupationPickerMode: "edit",
      isAccountMenuOpen: false,
    });
  });

  it("rounds the panel size to whole points", () => {
    state().setExpandedSize(800.4, 600.6);
    expect(size()).toEqual([800, 601]);
  });
});

describe("occupation preferences", () => {
  beforeEach(() => {
    resetStores();
    localStorage.clear();
  });

  it("hydrates the five fields with fallbacks for missing, empty and corrupt values", () => {
    localStorage.setItem("vantu.selectedOccupations", JSON.stringify(["dev", "pm"]));
    localStorage.setItem("vantu.occupationDetails", "");
    localStorage.setItem("vantu.topics", "{not json");
    localStorage.setItem("vantu.customOccupation", JSON.stringify("灯塔看守"));
    state().hydrateOccupationPreferences();
    expect(state()).toMatchObject({
      selectedOccupations: ["dev", "pm"],
      occupationDetails: [],
      topics: [],
      languagePreference: "zh",
      customOccupation: "灯塔看守",
    });
    expect(localStorage.getItem("vantu.languagePreference")).toBeNull();
  });

  it.each(['"both"', '"EN"', "42"])("replaces a stored language %s by zh and writes it back", (stored) => {
    localStorage.setItem("vantu.languagePreference", stored);
    state().hydrateOccupationPreferences();
    expect(state().languagePreference).toBe("zh");
    expect(localStorage.getItem("vantu.languagePreference")).toBe('"zh"');
  });

  it("writes each preference as JSON before setting it", () => {
    state().setTopics(["ai"]);
    state().setLanguagePreference("en");
    state().completeOccupationOnboarding(["nurse"]);
    expect(localStorage.getItem("vantu.topics")).toBe('["ai"]');
    expect(localStorage.getItem("vantu.languagePreference")).toBe('"en"');
    expect(localStorage.getItem("vantu.selectedOccupations")).toBe('["nurse"]');
    expect(state()).toMatchObject({ topics: ["ai"], languagePreference: "en", selectedOccupations: ["nurse"] });
  });

  it("still changes the field when storage refuses the write", () => {
    const setItem = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    try {
      state().setCustomOccupation("译者");
      expect(state().customOccupation).toBe("译者");
    } finally {
      setItem.mockRestore();
    }
  });
});
