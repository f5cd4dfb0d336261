// The day's edition of a news panel: asked for as the panel opens, so the answer is on its way
// while the panel draws; the first load of the mount takes it.
import { isDesktopShell } from "@/shell/bridge";
import { openingRequest } from "@/shell/openingRequest";
import { fetchNewspaperEdition } from "@/news/newsCommands";
import type { GetNewspaperEditionResult } from "@/news/newsTypes";

export const openingEdition = openingRequest<GetNewspaperEditionResult>(() =>
  isDesktopShell() ? { key: "", answer: fetchNewspaperEdition() } : null,
);
