import { currentUid } from "@/auth/authStore";
import { invokeCommand } from "@/shell/invokeCommand";
import type { ActivePanel } from "@/shell/uiStore";

const THROTTLE_MS = 2000;

// Last time an entry was sent, by action and target.
const lastSent = new Map<string, number>();

/** Logs one action of the signed-in user; at most one per action and target every 2 s. */
export function trackUserAction(
  action: string,
  target?: string | null,
  metadata?: Record<string, unknown> | null,
): void {
  const uid = currentUid();
  if (!uid) return;
  const key = `${action}\u0000${target ?? ""}`;
  const now = Date.now();
  const last = lastSent.get(key);
  if (last !== undefined && now - last < THROTTLE_MS) return;
  lastSent.set(key, now);
  invokeCommand("log_user_action", { uid, action, target: target ?? null, metadata: metadata ?? {} }).catch(
    (failure: unknown) => console.warn("[logUserAction]", failure),
  );
}

const panelViewTargets: Partial<Record<ActivePanel, string>> = {
  category: "nav",
  news: "news",
  tools: "tools",
  memo: "memo",
  chat: "chat",
};

export function logPanelView(panel: ActivePanel): void {
  const target = panelViewTargets[panel];
  if (target) trackUserAction("panel_view", target);
}

export function logToolUse(toolId: string): void {
  const id = toolId.trim();
  if (id) trackUserAction("tool_use", id);
}

const EMAIL = /[a-z0-9._%+-]+@[a-z0-9-]+(\.[a-z0-9-]+)*\.[a-z]{2,}/i;
const MOBILE = /1[3-9]\d{9}/;

/** The query as it may be logged, or null when it could identify a person or is no search. */
export function searchLogTarget(query: string): string | null {
  const q = query.trim();
  if (!q || Array.from(q).length > 40) return null;
  if (/^l[1-3]-/i.test(q)) return null;
  if (/[。！？!?]/.test(q)) return null;
  if (EMAIL.test(q)) return null;
  if (MOBILE.test(q.replace(/[\s-]/g, ""))) return null;
  return q;
}

export function logSearch(query: string): void {
  const target = searchLogTarget(query);
  if (target) trackUserAction("search", target);
}

function siteTarget(siteId: string | null | undefined, address: string): string | null {
  const id = (siteId ?? "").trim();
  if (id) return id;
  try {
    return new URL(address.trim()).hostname.replace(/^www\./i, "") || null;
  } catch {
    return null;
  }
}

export function logSiteOpen(siteId: string | null | undefined, address: string): void {
  const target = siteTarget(siteId, address);
  if (target) trackUserAction("open_website", target);
}

export const logOpenWebsite = logSiteOpen;
