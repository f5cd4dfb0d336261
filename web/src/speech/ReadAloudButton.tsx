import type { ArticleExplanation } from "@/news/newsTypes";
import { explanationSpeechText } from "@/speech/explanationSpeechText";
import { speakText, speakUrl, stopSpeaking } from "@/speech/speechCommands";

export const SPEECH_UNAVAILABLE = "语音暂时不可用";

// Speech is one player for the whole page: a "停止" anywhere ends the read in flight, and only
// the latest read may settle the button.
let stopPresses = 0;
let latestRead = 0;

export type ReadAloudButtonProps = {
  explanation: ArticleExplanation;
  ttsUrl: string | null | undefined;
  ttsTextHash: string | null | undefined;
  speaking: boolean;
  onSpeakingChange: (speaking: boolean) => void;
  onMessage: (text: string | null) => void;
};

/** "听解读" / "停止": reads the explanation from its prepared audio, else synthesized. */
export function ReadAloudButton({ explanation, ttsUrl, ttsTextHash, speaking, onSpeakingChange, onMessage }: ReadAloudButtonProps) {
  const start = () => {
    const text = explanationSpeechText(explanation);
    if (!text.trim()) return;
    const read = ++latestRead;
    const stopsAtStart = stopPresses;
    onSpeakingChange(true);
    const first = ttsUrl ? speakUrl(ttsUrl, ttsTextHash) : speakText(text);
    first
      .catch(() => {
        if (stopPresses !== stopsAtStart) return;
        return speakText(text).catch(() => {
          if (stopPresses === stopsAtStart) onMessage(SPEECH_UNAVAILABLE);
        });
      })
      .finally(() => {
        if (read === latestRead) onSpeakingChange(false);
      });
  };
  const stop = () => {
    stopPresses += 1;
    void stopSpeaking();
    onSpeakingChange(false);
  };
  return (
    <button type="button" className="vantu-btn vantu-btn-ghost" data-read-aloud onClick={speaking ? stop : start}>
      {speaking ? "停止" : "听解读"}
    </button>
  );
}
