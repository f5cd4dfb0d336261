// The news panel's chunk: the newspaper, its reader and its loader.
import { panelCode } from "@/shell/panelCode";

export const newsPanelCode = panelCode<object>(() => import("@/news/NewsPanel").then((m) => m.NewsPanel));
