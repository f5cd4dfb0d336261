// Whether the page's window is the key window. The native side and the shell's focus events both
// set it; before either has, the document's own focus stands in.

declare global {
  interface Window {
    __vantuKeyWindow?: boolean;
  }
}

export function isWindowKey(): boolean {
  const flag = window.__vantuKeyWindow;
  return typeof flag === "boolean" ? flag : document.hasFocus();
}

export function setWindowKey(value: boolean): void {
  window.__vantuKeyWindow = value;
}
