// The tools' one way to the system clipboard (plain text): the desktop shell's clipboard inside
// the shell, the browser's own clipboard outside it.
import { isDesktopShell } from "@/shell/bridge";
import { clipboard } from "@/shell/native";

export function readClipboardText(): Promise<string> {
  return isDesktopShell() ? clipboard.readText() : navigator.clipboard.readText();
}

export function writeClipboardText(text: string): Promise<void> {
  return isDesktopShell() ? clipboard.writeText(text) : navigator.clipboard.writeText(text);
}
