import { useCallback, useEffect } from "react";

export type SoundName = "wake" | "send" | "reply" | "error";

const soundUrls: Record<SoundName, string> = {
  wake: new URL("../assets/sounds/wake.m4a", import.meta.url).href,
  send: new URL("../assets/sounds/send.m4a", import.meta.url).href,
  reply: new URL("../assets/sounds/reply.m4a", import.meta.url).href,
  error: new URL("../assets/sounds/error.m4a", import.meta.url).href,
};

const players = new Map<SoundName, HTMLAudioElement>();

function player(name: SoundName): HTMLAudioElement {
  let audio = players.get(name);
  if (!audio) {
    audio = new Audio(soundUrls[name]);
    audio.volume = 0.5;
    audio.preload = "auto";
    players.set(name, audio);
  }
  return audio;
}

/** Plays a sound from its start; a refused or failed play is ignored. */
export function playSound(name: SoundName): void {
  try {
    const audio = player(name);
    audio.currentTime = 0;
    void audio.play()?.catch(() => {});
  } catch {
    /* no audio on this page */
  }
}

// The first sound of a page starts its media stack, which holds the page for a moment: long
// enough after mounting that the panel's content has painted, short of a first reply.
export const SOUND_PRELOAD_DELAY_MS = 1500;

/**
 * Creates the sounds a while after the component mounts, so that the first play starts without
 * delay and the panel's first content does not wait for them; a play before then creates its own.
 */
export function usePreloadedSounds(): (name: SoundName) => void {
  useEffect(() => {
    const timer = setTimeout(() => {
      for (const name of Object.keys(soundUrls) as SoundName[]) player(name);
    }, SOUND_PRELOAD_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);
  return useCallback((name: SoundName) => playSound(name), []);
}
