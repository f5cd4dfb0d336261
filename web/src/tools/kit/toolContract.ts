import { useState } from "react";

/** How the tools panel shows a tool; the panel always passes "embedded". */
export type ToolLayout = "embedded";

/**
 * What every tool component takes. `initialInput` is the clipboard text the panel's prefill test
 * accepted for the tool, else empty; tools without an input leave it out.
 */
export type ToolProps = { layout: ToolLayout; initialInput?: string };

/**
 * The main input of a tool that takes a prefill: starts from `initialInput` on first mount and
 * ignores any later change of it.
 */
export function usePrefilledInput(initialInput: string | undefined) {
  return useState(() => initialInput ?? "");
}

/** One of a fixed list of choices a tool offers (a mode, a unit), with the text it is shown as. */
export type ToolChoice<T extends string = string> = { id: T; label: string };
