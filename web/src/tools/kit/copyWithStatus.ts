import { useCallback, useRef, useState } from "react";
import { writeClipboardText } from "@/tools/kit/clipboard";

export type CopyStatus = "" | "已复制" | "复制失败";

/** Writes a text to the clipboard and answers the word to show; an empty text writes nothing. */
export async function copyWithStatus(text: string): Promise<CopyStatus> {
  if (!text) return "";
  try {
    await writeClipboardText(text);
    return "已复制";
  } catch {
    return "复制失败";
  }
}

/**
 * The status word of a tool's copy button: shown until the next copy or until the tool clears it.
 * A slower earlier copy never overwrites the word of a later one.
 */
export function useCopyStatus(): { status: CopyStatus; copy: (text: string) => Promise<void>; clear: () => void } {
  const [status, setStatus] = useState<CopyStatus>("");
  const latest = useRef(0);
  const copy = useCallback(async (text: string) => {
    const attempt = ++latest.current;
    const word = await copyWithStatus(text);
    if (attempt === latest.current) setStatus(word);
  }, []);
  const clear = useCallback(() => {
    latest.current++;
    setStatus("");
  }, []);
  return { status, copy, clear };
}
