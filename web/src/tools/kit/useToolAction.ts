import { useCallback, useRef, useState } from "react";

/** The sentence of a failure: its message, the text itself, or the tool's own fallback. */
export function failureText(failure: unknown, fallback: string): string {
  const text = failure instanceof Error ? failure.message : typeof failure === "string" ? failure : "";
  return text.trim() ? text : fallback;
}

/**
 * The error line and busy state of a tool's actions. Starting an action clears the error line
 * before anything else happens; a failure puts its sentence there; the busy state always ends.
 */
export function useToolAction() {
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);
  const running = useRef(0);

  const run = useCallback(async (action: () => unknown, fallback: string): Promise<boolean> => {
    setError("");
    running.current++;
    setBusy(true);
    try {
      await action();
      return true;
    } catch (failure) {
      setError(failureText(failure, fallback));
      return false;
    } finally {
      if (--running.current === 0) setBusy(false);
    }
  }, []);

  return { error, setError, busy, run };
}

/**
 * A busy flag of one action of a tool that has several (its button shows the busy label while the
 * others keep theirs): `during(work)` raises it until the work ends, however it ends.
 */
export function useBusy(): [boolean, <T>(work: () => Promise<T>) => Promise<T>] {
  const [busy, setBusy] = useState(false);
  const during = useCallback(async <T,>(work: () => Promise<T>) => {
    setBusy(true);
    try {
      return await work();
    } finally {
      setBusy(false);
    }
  }, []);
  return [busy, during];
}
