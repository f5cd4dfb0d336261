import { useCallback, useRef, useState } from "react";
import type { Outcome } from "../result";

/**
 * The output and error line of a tool whose conversions finish later (their library loads on
 * first use): the latest conversion asked for wins; a failure empties the output.
 */
export function useConversion() {
  const [output, setOutput] = useState("");
  const [error, setError] = useState("");
  const latest = useRef(0);
  const convert = useCallback(async (pending: Promise<Outcome<{ output: string }>>) => {
    const ask = ++latest.current;
    setError("");
    const r = await pending;
    if (ask !== latest.current) return;
    setOutput(r.ok ? r.output : "");
    setError(r.ok ? "" : r.error);
  }, []);
  const reset = useCallback(() => {
    latest.current++;
    setOutput("");
    setError("");
  }, []);
  return { output, error, convert, reset };
}
