import { invokeCommand } from "@/shell/invokeCommand";

/** Reads a text aloud: played from the speech cache, synthesized first when it is not there. */
export function speakText(text: unknown): Promise<unknown> {
  const trimmed = (typeof text === "string" ? text : "").trim();
  if (!trimmed) return Promise.reject(new Error("朗读内容为空"));
  return invokeCommand("speak_cached", { text: trimmed });
}

/** Plays prepared audio from its address; `hash` names it in the speech cache when given. */
export function speakUrl(url: unknown, hash?: unknown): Promise<unknown> {
  const trimmedUrl = (typeof url === "string" ? url : "").trim();
  if (!trimmedUrl) return Promise.reject(new Error("云端音频地址为空"));
  const trimmedHash = (typeof hash === "string" ? hash : "").trim();
  return invokeCommand("speak_url", { url: trimmedUrl, textHash: trimmedHash || null });
}

/** Stops any speech that is playing or about to play. */
export function stopSpeaking(): Promise<unknown> {
  return invokeCommand("stop_speaking");
}
