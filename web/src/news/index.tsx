// News as the shell sees it. The news screens fill this in.
import { PendingPanel } from "@/shell/chrome/PendingPanel";

export type MorningNewsRequest = {
  uid: string;
  occupations: string[];
  topics: string[];
  languagePreference: string;
};

/** Warms the morning edition for the user; never rejects. */
export async function prefetchMorningNews(_request: MorningNewsRequest): Promise<void> {}

export function NewsPanel() {
  // The news window keeps its width, so no corner handles.
  return <PendingPanel title="今日消息" component="PNL-NEWS" showResizeHandles={false} />;
}
