export { speakText, speakUrl, stopSpeaking } from "@/speech/speechCommands";
