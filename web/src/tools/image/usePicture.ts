import { useCallback, useEffect, useRef, useState } from "react";
import { loadPicture, releasePicture, type LoadedPicture } from "./canvas";

/**
 * The one picture a tool holds: loading another replaces it (the old one's address is released
 * once the new one has decoded; a failed decode keeps the old one), and leaving the tool releases it.
 */
export function usePicture() {
  const [picture, setPicture] = useState<LoadedPicture | null>(null);
  const held = useRef<LoadedPicture | null>(null);
  const load = useCallback(async (file: Blob) => {
    const next = await loadPicture(file);
    releasePicture(held.current);
    held.current = next;
    setPicture(next);
    return next;
  }, []);
  const clear = useCallback(() => {
    releasePicture(held.current);
    held.current = null;
    setPicture(null);
  }, []);
  useEffect(() => () => releasePicture(held.current), []);
  return { picture, load, clear };
}
