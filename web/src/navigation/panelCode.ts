// The directory panel's chunk.
import { panelCode } from "@/shell/panelCode";

export const navPanelCode = panelCode<object>(() => import("@/navigation/NavPanel").then((m) => m.NavPanel));
