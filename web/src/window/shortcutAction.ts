import { uiStore } from "@/shell/uiStore";
import {
  focusActiveField,
  isAnyPanelOpen,
  requestChatComposerFocus,
  stealWindowFocus,
} from "@/window/focusHelpers";

/**
 * The global shortcut: brings the bar forward; with a panel open its field takes the keys, else
 * the chat panel opens ready for typing.
 */
export async function onToggleBarShortcut(): Promise<void> {
  await stealWindowFocus();
  if (isAnyPanelOpen()) {
    focusActiveField();
    return;
  }
  const ui = uiStore.getState();
  ui.setIsRevealed(true);
  ui.openPanel("chat");
  requestChatComposerFocus();
}
