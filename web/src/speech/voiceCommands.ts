import { invokeCommand } from "@/shell/invokeCommand";

/** Opens the microphone; resolves once it records, rejects with the command's error text. */
export async function startVoiceInput(): Promise<void> {
  await invokeCommand("start_voice_input");
}

/** Ends the recording; resolves with the recognised text, rejects with the command's error text. */
export function stopVoiceInput(): Promise<string> {
  return invokeCommand<string>("stop_voice_input");
}
