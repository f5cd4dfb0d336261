import { act, cleanup, render, screen } from "@testing-library/react";
import { MotionGlobalConfig } from "framer-motion";
import { authStore } from "@/auth/authStore";
import { ChatPanel } from "@/chat/ChatPanel";
import { CHAT_SESSION_KEY } from "@/chat/chatHistory";
import { NewsPanel } from "@/news/NewsPanel";
import { sendOpeningRequests } from "@/shell/openingRequest";
import { PANELS } from "@/shell/panelTable";
import { uiStore } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";
import { edition, editionArticle } from "../news/newsFixtures";

describe("the first request of a panel, sent as it opens", () => {
  beforeAll(() => {
    MotionGlobalConfig.skipAnimations = true;
    vi.spyOn(HTMLMediaElement.prototype, "play").mockResolvedValue();
  });
  afterAll(() => void (MotionGlobalConfig.skipAnimations = false));

  let bridge: FakeBridge;
  let stopSending: () => void;
  const sent = (cmd: string, action?: string) =>
    bridge.calls.filter((c) => c.cmd === cmd && (!action || c.args.action === action)).map((c) => c.args);
  const open = (panel: "chat" | "news") => act(() => uiStore.getState().openPanel(panel));
  const mountChat = () => render(<ChatPanel initialDraft="" onInitialDraftConsumed={() => {}} />);

  beforeEach(() => {
    sessionStorage.clear();
    localStorage.clear();
    resetStores(testUser);
    bridge = installFakeBridge();
    bridge.on("chat_with_ai", { ok: true, insight: "这周你在救火。", question: "哪件该砍？" });
    // As the shell does from its first commit on.
    stopSending = sendOpeningRequests((panel) => PANELS[panel].opening);
  });
  afterEach(() => {
    stopSending();
    cleanup();
    removeFakeBridge();
  });

  it("asks for the chat's opening insight in the turn of the opening, and the panel shows that answer without asking again", async () => {
    open("chat");
    expect(sent("chat_with_ai")).toEqual([{ action: "openingInsight", uid: "u-1" }]);

    mountChat();
    expect(await screen.findByText("这周你在救火。")).toBeInTheDocument();
    expect(sent("chat_with_ai")).toHaveLength(1);
  });

  it.each([
    { case: "signed out", before: () => resetStores(null) },
    {
      case: "on a conversation",
      before: () => sessionStorage.setItem(CHAT_SESSION_KEY, JSON.stringify([{ role: "user", content: "在吗" }])),
    },
  ])("asks nothing at the opening of the chat $case, as its panel would not", ({ before }) => {
    before();
    open("chat");
    expect(sent("chat_with_ai")).toEqual([]);
  });

  it("leaves an answer asked for one opening to that opening: closed again, or another user by the mount, the panel asks itself", async () => {
    open("chat");
    act(() => uiStore.getState().closePanels());
    mountChat();
    await screen.findByText("这周你在救火。");
    expect(sent("chat_with_ai", "openingInsight")).toEqual([
      { action: "openingInsight", uid: "u-1" },
      { action: "openingInsight", uid: "u-1" },
    ]);
    cleanup();

    open("chat");
    act(() => authStore.setState({ user: { ...testUser, uid: "u-2" } }));
    mountChat();
    await screen.findByText("这周你在救火。");
    expect(sent("chat_with_ai", "openingInsight").slice(2)).toEqual([
      { action: "openingInsight", uid: "u-1" },
      { action: "openingInsight", uid: "u-2" },
    ]);
  });

  it("asks for the news edition in the turn of the opening, and the panel lays out that answer without asking again", async () => {
    let answer!: (value: unknown) => void;
    bridge.on("get_newspaper_edition", () => new Promise((resolve) => (answer = resolve)));
    open("news");
    expect(sent("get_newspaper_edition")).toHaveLength(1);

    render(<NewsPanel />);
    expect(screen.getByText("正在摊开今日报纸…")).toBeInTheDocument();
    const today = new Intl.DateTimeFormat("en-CA", { timeZone: "Asia/Shanghai" }).format(new Date());
    answer({ ok: true, edition: edition({ editionDate: today, articles: [editionArticle("t-head", { section: "tech", tier: "headline" })] }), delayed: false, requestedDate: "" });
    expect(await screen.findByRole("region", { name: "头条" })).toBeInTheDocument();
    expect(sent("get_newspaper_edition")).toHaveLength(1);
  });
});
