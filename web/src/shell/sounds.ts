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

/** Creates the sounds when the component mounts so the first play starts without delay. */
export function usePreloadedSounds(): (name: SoundName) => void {
  useEffect(() => {
    for (const name of Object.keys(soundUrls) as SoundName[]) player(name);
  }, []);
  return useCallback((name: SoundName) => playSound(name), []);
}
