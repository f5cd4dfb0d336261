// The place of the read-aloud button beside the explanation toggle. It shows nothing until the
// read-aloud control is connected; the block hands it what that control needs.
import type { ArticleExplanation } from "@/news/newsTypes";
import type { ViewArticle } from "@/news/editionLayout";

export type ReadAloudSlotProps = {
  explanation: ArticleExplanation;
  item: ViewArticle;
  /** The block's speaking flag; it outlives the button while the block is closed. */
  speaking?: boolean;
  onSpeakingChange?: (speaking: boolean) => void;
  /** Puts a text into the block's message line. */
  onMessage?: (text: string | null) => void;
};

export function ReadAloudSlot(_props: ReadAloudSlotProps) {
  return null;
}
