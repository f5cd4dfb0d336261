import { useCallback, useEffect, useRef, useState } from "react";
import type { Outcome } from "../result";
import { loadPicture, releasePicture, type LoadedPicture } from "./canvas";

type FileCheck = (file: File) => Outcome<object>;

/**
 * The one picture a tool holds. Loading another checks the file first (a refused file changes
 * nothing), then replaces the held picture once the new one has decoded. A file that cannot be
 * decoded keeps the earlier picture, or with `forgetOnFailure` leaves the tool without one.
 * Leaving the tool releases the picture.
 */
export function usePicture({ forgetOnFailure = false }: { forgetOnFailure?: boolean } = {}) {
  const [picture, setPicture] = useState<LoadedPicture | null>(null);
  const held = useRef<LoadedPicture | null>(null);
  const hold = useCallback((next: LoadedPicture | null) => {
    releasePicture(held.current);
    held.current = next;
    setPicture(next);
  }, []);
  const load = useCallback(
    async (file: File, check?: FileCheck) => {
      const checked = check?.(file);
      if (checked && !checked.ok) throw new Error(checked.error);
      try {
        const next = await loadPicture(file);
        hold(next);
        return next;
      } catch (failure) {
        if (forgetOnFailure) hold(null);
        throw failure;
      }
    },
    [hold, forgetOnFailure],
  );
  useEffect(() => () => releasePicture(held.current), []);
  return { picture, load };
}
