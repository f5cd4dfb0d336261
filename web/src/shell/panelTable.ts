// Every panel of the bar in one place: its code, what shows while that code is loading, whether it
// loads ahead of the first opening, and the request it sends as it opens. The shell renders the
// open panel from here and the preloader reads it in its order, the bar's; the panels' own code
// stays in chunks of its own, reached only through these loaders.
import type { ComponentType } from "react";
import { withBarDraft } from "@/chat";
import { openingInsight } from "@/chat/openingInsight";
import { NewsPanelLoading } from "@/news";
import { openingEdition } from "@/news/openingEdition";
import { PanelLoading } from "@/shell/chrome";
import type { OpeningRequest } from "@/shell/openingRequest";
import { panelCode, type PanelCode } from "@/shell/panelCode";
import type { PanelName } from "@/shell/uiStore";

export type Panel = {
  code: PanelCode<object>;
  /** In the panel's place while its code is still loading. */
  Loading: ComponentType;
  /** Loaded at idle once the bar is shown, before any click. */
  ahead: boolean;
  /** Sent in the turn the panel opens, while its code and its first render are still to come. */
  opening?: OpeningRequest<unknown>;
};

/** In the bar's order. */
export const PANELS: Readonly<Record<PanelName, Panel>> = {
  memo: {
    code: panelCode(() => import("@/memo/panel/MemoPanel").then((m) => m.default)),
    Loading: PanelLoading,
    ahead: true,
  },
  category: {
    code: panelCode(() => import("@/navigation/NavPanel").then((m) => m.NavPanel)),
    Loading: PanelLoading,
    ahead: true,
  },
  news: {
    code: panelCode(() => import("@/news/NewsPanel").then((m) => m.NewsPanel)),
    Loading: NewsPanelLoading,
    ahead: true,
    opening: openingEdition,
  },
  tools: {
    code: panelCode(() => import("@/tools").then((m) => m.ToolsPanel)),
    Loading: PanelLoading,
    ahead: true,
  },
  chat: {
    // With its Markdown renderer.
    code: panelCode(() => import("@/chat/ChatPanel").then((m) => withBarDraft(m.ChatPanel))),
    Loading: PanelLoading,
    ahead: true,
    opening: openingInsight,
  },
};
