import { useCallback, useRef } from "react";
import { useObjectUrl } from "../kit/objectUrl";
import { canvasBlob } from "./canvas";

/**
 * A PNG preview of a canvas behind an object URL. Showing another canvas (or none) replaces it;
 * an encoding that finishes after a newer one was asked for is dropped.
 */
export function usePreview() {
  const [url, setBlob] = useObjectUrl();
  const latest = useRef(0);
  const show = useCallback(
    async (canvas: HTMLCanvasElement | null) => {
      const ask = ++latest.current;
      const blob = canvas ? await canvasBlob(canvas, "image/png") : null;
      if (ask === latest.current) setBlob(blob);
    },
    [setBlob],
  );
  return { url, show };
}
