// The notebook's chunks: the panel, and its time tab with the lunar calendar.
import { panelCode } from "@/shell/panelCode";
import type { TimeTabProps } from "@/memo/time/TimeTab";

export const memoPanelCode = panelCode<object>(() => import("@/memo/panel/MemoPanel").then((m) => m.default));
export const timeTabCode = panelCode<TimeTabProps>(() => import("@/memo/time/TimeTab").then((m) => m.default));
