import { useEffect, useRef, useState } from "react";
import { checkForUpdate, getAppVersion } from "@/update/checkForUpdate";
import { updateStore, type UpdateState } from "@/update/updateState";

export const FIRST_CHECK_DELAY_MS = 20_000;
export const CHECK_INTERVAL_MS = 8 * 60 * 60 * 1000;

/**
 * The update state for the shell, with the running version filled in, and the automatic silent
 * checks: 20 s after mount, then every 8 hours. Their outcomes go to the callbacks: ready, or an
 * error with a message; an up-to-date outcome says nothing.
 */
export function useUpdater(onReady: (state: UpdateState) => void, onError: (state: UpdateState) => void): UpdateState {
  const [state, setState] = useState<UpdateState>(() => updateStore.getState());
  const [version, setVersion] = useState<string | null>(null);
  const callbacks = useRef({ onReady, onError });
  callbacks.current = { onReady, onError };

  useEffect(() => updateStore.subscribe(setState), []);

  useEffect(() => {
    let live = true;
    void getAppVersion().then((v) => {
      if (live) setVersion(v);
    });
    return () => {
      live = false;
    };
  }, []);

  useEffect(() => {
    const runAutomaticCheck = () => {
      checkForUpdate(true)
        .then((outcome) => {
          if (outcome.phase === "ready") callbacks.current.onReady(outcome);
          else if (outcome.phase === "error" && outcome.message) callbacks.current.onError(outcome);
        })
        .catch(() => {});
    };
    let interval: ReturnType<typeof setInterval> | undefined;
    const first = setTimeout(() => {
      runAutomaticCheck();
      interval = setInterval(runAutomaticCheck, CHECK_INTERVAL_MS);
    }, FIRST_CHECK_DELAY_MS);
    return () => {
      clearTimeout(first);
      if (interval) clearInterval(interval);
    };
  }, []);

  return version === null ? state : { ...state, currentVersion: version };
}
