// The first request a panel makes when it mounts, sent already as the panel opens: in the turn of
// the click, before the panel has rendered, so the answer is on its way while the panel draws.
// The mount takes it once, for the same key (a uid); a panel closed before it mounted drops it.
import { uiStore, type PanelName } from "@/shell/uiStore";

export type OpeningRequest<T> = {
  /** Sends the request of an opening that has just begun; null from `ask`: none to send. */
  send(): void;
  /** Forgets the request of an opening that is over. */
  drop(): void;
  /** The request sent at this opening for `key`, once; null when there is none to take. */
  take(key: string): Promise<T> | null;
};

/** A panel's opening request: `ask` says what to send for an opening ({key, answer}), or null. */
export function openingRequest<T>(ask: () => { key: string; answer: Promise<T> } | null): OpeningRequest<T> {
  let sent: { key: string; answer: Promise<T> } | null = null;
  return {
    send() {
      sent = ask();
      // Whoever takes it handles its failure; one nobody took fails quietly.
      sent?.answer.catch(() => {});
    },
    drop() {
      sent = null;
    },
    take(key) {
      const taken = sent;
      sent = null;
      return taken && taken.key === key ? taken.answer : null;
    },
  };
}

/**
 * From now on, sends the opening request of each panel (`requestOf`) in the turn it opens, and
 * drops it when that panel closes or gives way. Answers the stop.
 */
export function sendOpeningRequests(requestOf: (panel: PanelName) => OpeningRequest<unknown> | undefined): () => void {
  return uiStore.subscribe((state, previous) => {
    if (state.activePanel === previous.activePanel) return;
    if (previous.activePanel !== "none") requestOf(previous.activePanel)?.drop();
    if (state.activePanel !== "none") requestOf(state.activePanel)?.send();
  });
}
