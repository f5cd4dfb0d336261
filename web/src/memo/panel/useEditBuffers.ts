import { useEffect, useRef, useState } from "react";
import { onTmpIdReplaced } from "@/memo/work/workStore";

type Timer = { handle: ReturnType<typeof setTimeout>; ms: number; run: (id: string) => void };

/**
 * Texts being edited and not yet saved, per record, with their save timers. They follow a
 * record whose temporary id is replaced, and a list that goes away saves what is still waiting.
 */
export function useEditBuffers(onRename?: (tmpId: string, cloudId: string) => void) {
  const [buffers, setBuffers] = useState<Record<string, string>>({});
  const buffersRef = useRef(buffers);
  const timers = useRef(new Map<string, Timer>());
  // Renamed records keep the key they were drawn under, so an open field is not remounted.
  const [keys, setKeys] = useState<Record<string, string>>({});
  const renameRef = useRef(onRename);
  renameRef.current = onRename;

  const update = (next: Record<string, string>) => {
    buffersRef.current = next;
    setBuffers(next);
  };

  const start = (id: string, timer: Omit<Timer, "handle">) => {
    const handle = setTimeout(() => {
      timers.current.delete(id);
      timer.run(id);
    }, timer.ms);
    timers.current.set(id, { ...timer, handle });
  };

  const api = {
    buffers,
    /** The latest text of a record's buffer, also between renders. */
    read: (id: string): string | undefined => buffersRef.current[id],
    set: (id: string, text: string) => update({ ...buffersRef.current, [id]: text }),
    drop: (id: string) => {
      if (!(id in buffersRef.current)) return;
      const { [id]: _dropped, ...rest } = buffersRef.current;
      update(rest);
    },
    /** (Re)starts a record's timer. */
    schedule: (id: string, ms: number, run: (id: string) => void) => {
      api.cancel(id);
      start(id, { ms, run });
    },
    cancel: (id: string) => {
      const timer = timers.current.get(id);
      if (timer) clearTimeout(timer.handle);
      timers.current.delete(id);
    },
    keyOf: (id: string) => keys[id] ?? id,
  };

  useEffect(
    () =>
      onTmpIdReplaced((tmpId, cloudId) => {
        if (tmpId in buffersRef.current) {
          const { [tmpId]: text, ...rest } = buffersRef.current;
          update({ ...rest, [cloudId]: text });
        }
        const timer = timers.current.get(tmpId);
        if (timer) {
          clearTimeout(timer.handle);
          timers.current.delete(tmpId);
          start(cloudId, timer);
        }
        setKeys((k) => ({ ...k, [cloudId]: k[tmpId] ?? tmpId }));
        renameRef.current?.(tmpId, cloudId);
      }),
    [],
  );

  useEffect(
    () => () => {
      const waiting = [...timers.current.entries()];
      timers.current.clear();
      for (const [id, timer] of waiting) {
        clearTimeout(timer.handle);
        timer.run(id);
      }
    },
    [],
  );

  return api;
}
