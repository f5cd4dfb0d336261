import { useCallback, useEffect, useRef, useState } from "react";
import { logToolUse } from "@/shell/telemetry";
import { readClipboardText } from "@/tools/kit/clipboard";
import { acceptsPrefill } from "@/tools/panel/acceptsPrefill";
import { isOpenableTool } from "@/tools/panel/toolsModel";

/** A tool is shown once the clipboard has answered, or after this long at the latest. */
export const READY_AFTER_MS = 280;

/**
 * The open tool, its prefill and whether it may be shown. Every opening takes a number; a timer
 * or clipboard answer that belongs to an earlier opening (or to one left with "返回列表") is
 * ignored.
 */
export function useToolOpening() {
  const [openSlug, setOpenSlug] = useState<string | null>(null);
  const [prefill, setPrefill] = useState("");
  const [ready, setReady] = useState(false);
  const opening = useRef(0);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const stopTimer = () => {
    clearTimeout(timer.current);
    timer.current = undefined;
  };

  const openTool = useCallback((slug: string) => {
    if (!isOpenableTool(slug)) return;
    logToolUse(slug);
    setOpenSlug(slug);
    setReady(false);
    setPrefill("");
    const mine = ++opening.current;
    const isLatest = () => opening.current === mine;
    stopTimer();
    timer.current = setTimeout(() => {
      if (isLatest()) setReady(true);
    }, READY_AFTER_MS);
    const settle = (text: string) => {
      if (!isLatest()) return;
      stopTimer();
      setPrefill(text);
      setReady(true);
    };
    Promise.resolve()
      .then(readClipboardText)
      .then(
        (text) => settle(typeof text === "string" && acceptsPrefill(slug, text) ? text : ""),
        () => settle(""),
      );
  }, []);

  const closeTool = useCallback(() => {
    opening.current++;
    stopTimer();
    setOpenSlug(null);
    setReady(false);
    setPrefill("");
  }, []);

  useEffect(() => stopTimer, []);

  return { openSlug, prefill, ready, openTool, closeTool };
}
