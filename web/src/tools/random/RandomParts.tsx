import { useState } from "react";
import { useCopyStatus } from "@/tools/kit";
import type { Outcome } from "../result";

/**
 * The output of a drawing tool: the last draw's text or error line. Every failure empties the
 * output; every new draw clears the copy word.
 */
export function useDraw<T extends { text: string }>() {
  const [text, setText] = useState("");
  const [error, setError] = useState("");
  const copyStatus = useCopyStatus();
  const show = (outcome: Outcome<T>): T | null => {
    copyStatus.clear();
    setError(outcome.ok ? "" : outcome.error);
    setText(outcome.ok ? outcome.text : "");
    return outcome.ok ? outcome : null;
  };
  return { text, error, show, copyStatus };
}
