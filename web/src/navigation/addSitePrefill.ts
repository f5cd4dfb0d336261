// One add-site prefill kept across a sign-in, for two minutes.

export type AddSitePrefill = { name: string; url: string; initialAction?: "local" | "cloud" };

export const ADD_SITE_PREFILL_TTL_MS = 120_000;

let stash: { prefill: AddSitePrefill; at: number } | null = null;

export function stashAddSitePrefill(prefill: AddSitePrefill): void {
  stash = { prefill, at: Date.now() };
}

export function takeAddSitePrefill(): AddSitePrefill | null {
  const taken = stash;
  stash = null;
  if (!taken || Date.now() - taken.at > ADD_SITE_PREFILL_TTL_MS) return null;
  return taken.prefill;
}
