// The tools' one way to the system clipboard (plain text). The desktop shell's built-in
// clipboard service takes over here once the page's native wrappers exist; until then the
// browser's own clipboard is used.

export function readClipboardText(): Promise<string> {
  return navigator.clipboard.readText();
}

export function writeClipboardText(text: string): Promise<void> {
  return navigator.clipboard.writeText(text);
}
