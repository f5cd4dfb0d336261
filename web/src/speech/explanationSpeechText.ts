import type { ArticleExplanation } from "@/news/newsTypes";

const parts = [
  ["发生了什么。", "what"],
  ["前因背景。", "why"],
  ["可能怎样。", "soWhatNext"],
] as const;

/** The explanation as it is read aloud: one line per non-empty part, each after its heading. */
export function explanationSpeechText(explanation: Pick<ArticleExplanation, "what" | "why" | "soWhatNext">): string {
  return parts
    .filter(([, key]) => typeof explanation[key] === "string" && explanation[key] !== "")
    .map(([heading, key]) => heading + explanation[key])
    .join("\n");
}
