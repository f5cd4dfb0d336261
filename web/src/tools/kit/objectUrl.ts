import { useCallback, useEffect, useRef, useState } from "react";

/**
 * An object URL for a preview or a download link: setting a new blob (or null) releases the
 * previous address, and leaving the tool releases the last one.
 */
export function useObjectUrl(): [string, (blob: Blob | null) => void] {
  const [url, setUrl] = useState("");
  const current = useRef("");
  const set = useCallback((blob: Blob | null) => {
    if (current.current) URL.revokeObjectURL(current.current);
    current.current = blob ? URL.createObjectURL(blob) : "";
    setUrl(current.current);
  }, []);
  useEffect(
    () => () => {
      if (current.current) URL.revokeObjectURL(current.current);
      current.current = "";
    },
    [],
  );
  return [url, set];
}
