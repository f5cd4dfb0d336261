// Shared steps of the tool screen tests: render a tool as the panel does, type, click, copy.
import { act, fireEvent, render, screen } from "@testing-library/react";
import type { ComponentType } from "react";
import type { ToolProps } from "@/tools/kit";
import { installFakeClipboard, removeFakeClipboard, type FakeClipboard } from "./fakeClipboard";

export function renderTool(Tool: ComponentType<ToolProps>, initialInput = "") {
  return render(<Tool layout="embedded" initialInput={initialInput} />);
}

/** Replaces the text of the box with this accessible name (or placeholder). */
export function type(name: string | RegExp, value: string) {
  const box = screen.queryByLabelText(name) ?? screen.getByPlaceholderText(name);
  fireEvent.change(box, { target: { value } });
  return box as HTMLInputElement;
}

export function click(name: string | RegExp) {
  fireEvent.click(screen.getByRole("button", { name }));
}

/** Lets pending promises (copies, digests, lazy libraries) settle. */
export async function settle() {
  await act(async () => {
    for (let i = 0; i < 5; i++) await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

/** The error lines shown now, in order. */
export function alerts(): string[] {
  return screen.queryAllByRole("alert").map((a) => a.textContent ?? "");
}

/** A fake clipboard for each test of the calling file. */
export function useFakeClipboard(): { current: FakeClipboard } {
  const holder = {} as { current: FakeClipboard };
  beforeEach(() => {
    holder.current = installFakeClipboard();
  });
  afterEach(removeFakeClipboard);
  return holder;
}
