// Chooses the edition to show: the cloud's edition of the day, else one composed from the live
// feed, else the built-in sample. Loads may overlap; only the latest one's outcome shows.
import { createStore, type StoreApi } from "zustand/vanilla";
import { isDesktopShell } from "@/shell/bridge";
import { composeLiveEdition, hasContent } from "@/news/liveComposer";
import { fetchNews, fetchNewspaperEdition } from "@/news/newsCommands";
import type { GetNewspaperEditionResult, NewspaperEdition } from "@/news/newsTypes";
import { sampleEdition } from "@/news/sampleEdition";
import { isEditionStale, todayInShanghai } from "@/news/shanghaiDate";

export type LoaderState = {
  edition: NewspaperEdition | null;
  delayed: boolean;
  usingMock: boolean;
  fromLiveFeed: boolean;
  loadError: string | null;
  loading: boolean;
  refreshing: boolean;
  generation: number;
};

export const initialLoaderState: LoaderState = {
  edition: null,
  delayed: false,
  usingMock: false,
  fromLiveFeed: false,
  loadError: null,
  loading: true,
  refreshing: false,
  generation: 0,
};

export type EditionStore = StoreApi<LoaderState>;

/** A loader state of its own for one life of the news panel. */
export function createEditionStore(): EditionStore {
  return createStore<LoaderState>()(() => ({ ...initialLoaderState }));
}

export const editionUnavailableText = "报纸暂时打不开";

/** The live feed: today's morning list, else the undated one, composed with today's date. */
export async function fetchLiveEdition(today: string): Promise<NewspaperEdition> {
  const dated = composeLiveEdition(
    await fetchNews({ editionDate: today, edition: "morning", limit: 80, skipRelated: true }),
    today,
  );
  if (hasContent(dated)) return dated;
  return composeLiveEdition(await fetchNews({ limit: 80, skipRelated: true }), today);
}

/** The live edition when it has content; null when it failed or came back empty. */
async function liveEditionWithContent(today: string): Promise<NewspaperEdition | null> {
  try {
    const live = await fetchLiveEdition(today);
    return hasContent(live) ? live : null;
  } catch {
    return null;
  }
}

/** The cloud's edition document; an answer without one is a failure of the edition. */
function cloudEditionOf(answer: unknown): NewspaperEdition {
  const edition = answer && typeof answer === "object" ? (answer as { edition?: unknown }).edition : undefined;
  if (!edition || typeof edition !== "object" || Array.isArray(edition)) throw new Error(editionUnavailableText);
  return edition as NewspaperEdition;
}

type Outcome = Partial<Pick<LoaderState, "edition" | "delayed" | "usingMock" | "fromLiveFeed" | "loadError">>;

/** One load; `editionAnswer`, when given, is the edition request already sent for this load. */
export async function loadEdition(
  store: EditionStore,
  refresh: boolean,
  editionAnswer: Promise<GetNewspaperEditionResult> | null = null,
): Promise<void> {
  const generation = store.getState().generation + 1;
  const isRefresh = refresh && store.getState().edition !== null;
  store.setState({ generation, loadError: null, ...(isRefresh ? { refreshing: true } : { loading: true }) });

  const latest = () => store.getState().generation === generation;
  const apply = (outcome: Outcome) => {
    if (!latest()) return;
    store.setState({
      edition: null,
      delayed: false,
      usingMock: false,
      fromLiveFeed: false,
      loadError: null,
      ...outcome,
      loading: false,
      refreshing: false,
    });
  };

  if (!isDesktopShell()) {
    apply({ edition: sampleEdition, usingMock: true });
    return;
  }
  const today = todayInShanghai();

  let failure: string;
  try {
    const answer = await (editionAnswer ?? fetchNewspaperEdition());
    const edition = cloudEditionOf(answer);
    if (!isEditionStale(edition.editionDate, today)) {
      apply({ edition, delayed: (answer as { delayed?: unknown }).delayed === true });
      return;
    }
    const live = await liveEditionWithContent(today);
    apply(live ? { edition: live, fromLiveFeed: true } : { edition, delayed: true });
    return;
  } catch (error) {
    failure = error instanceof Error && error.message ? error.message : editionUnavailableText;
  }

  const live = await liveEditionWithContent(today);
  if (live) {
    apply({ edition: live, fromLiveFeed: true });
  } else if (isRefresh) {
    if (latest()) store.setState({ loadError: failure, loading: false, refreshing: false });
  } else {
    apply({ edition: sampleEdition, usingMock: true, loadError: failure });
  }
}
