import { invokeCommand } from "@/shell/invokeCommand";

/** Stops any speech that is playing or about to play. */
export function stopSpeaking(): Promise<unknown> {
  return invokeCommand("stop_speaking");
}
