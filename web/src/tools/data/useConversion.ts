import { useCallback, useRef, useState } from "react";
import type { Outcome } from "../result";

type Converted = Outcome<{ output: string }>;

/**
 * The output and error line of a tool that converts on a button: a failure empties the output.
 * A conversion that finishes later (its library loads on first use) shows only while it is still
 * the latest one asked for; one that is ready shows at once.
 */
export function useConversion() {
  const [output, setOutput] = useState("");
  const [error, setError] = useState("");
  const latest = useRef(0);
  const show = useCallback((r: Converted) => {
    setOutput(r.ok ? r.output : "");
    setError(r.ok ? "" : r.error);
  }, []);
  const convert = useCallback(
    async (result: Converted | Promise<Converted>) => {
      const ask = ++latest.current;
      if (!(result instanceof Promise)) return show(result);
      setError("");
      const r = await result;
      if (ask === latest.current) show(r);
    },
    [show],
  );
  const reset = useCallback(() => {
    latest.current++;
    setOutput("");
    setError("");
  }, []);
  return { output, error, convert, reset };
}
