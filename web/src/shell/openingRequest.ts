// The first request a panel makes when it mounts, sent already as the panel opens: in the turn of
// the click, before the panel has rendered, so the answer is on its way while the panel draws.
// The mount takes it once, for the same key (a uid); a panel closed before it mounted drops it.
import { uiStore, type ActivePanel } from "@/shell/uiStore";

export type OpeningRequest<T> = {
  /** The request sent at this opening for `key`, once; null when there is none to take. */
  take(key: string): Promise<T> | null;
};

/**
 * On every opening of `panel`, runs `ask`: what to send for that opening ({key, answer}), or
 * null when the mount would send nothing.
 */
export function openingRequest<T>(
  panel: ActivePanel,
  ask: () => { key: string; answer: Promise<T> } | null,
): OpeningRequest<T> {
  let sent: { key: string; answer: Promise<T> } | null = null;
  uiStore.subscribe((state, previous) => {
    if (state.activePanel === previous.activePanel) return;
    sent = null;
    if (state.activePanel !== panel) return;
    sent = ask();
    // Whoever takes it handles its failure; one nobody took fails quietly.
    sent?.answer.catch(() => {});
  });
  return {
    take(key) {
      const taken = sent;
      sent = null;
      return taken && taken.key === key ? taken.answer : null;
    },
  };
}
