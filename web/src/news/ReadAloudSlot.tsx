// The read-aloud button beside the explanation toggle; the block keeps its speaking flag and
// message line, so both outlive the button while the block is closed.
import type { ArticleExplanation } from "@/news/newsTypes";
import type { ViewArticle } from "@/news/editionLayout";
import { ReadAloudButton } from "@/speech/ReadAloudButton";

export type ReadAloudSlotProps = {
  explanation: ArticleExplanation;
  item: ViewArticle;
  /** The block's speaking flag; it outlives the button while the block is closed. */
  speaking?: boolean;
  onSpeakingChange?: (speaking: boolean) => void;
  /** Puts a text into the block's message line. */
  onMessage?: (text: string | null) => void;
};

const ignore = () => {};

export function ReadAloudSlot({ explanation, item, speaking = false, onSpeakingChange = ignore, onMessage = ignore }: ReadAloudSlotProps) {
  return (
    <ReadAloudButton
      explanation={explanation}
      ttsUrl={item.ttsUrl}
      ttsTextHash={item.ttsTextHash}
      speaking={speaking}
      onSpeakingChange={onSpeakingChange}
      onMessage={onMessage}
    />
  );
}
