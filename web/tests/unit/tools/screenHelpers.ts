// Small helpers for the tool-screen tests: read a result box, type into a labelled field, press
// a button, copy through the fake clipboard.
import { fireEvent, screen, waitFor } from "@testing-library/react";
import type { FakeClipboard } from "./fakeClipboard";

/** The text of a result box, by its accessible name. */
export function resultText(name = "结果"): string | null {
  return screen.getByRole("status", { name }).textContent;
}

/** The result box's text split into its lines. */
export function resultLines(name = "结果"): string[] {
  return (resultText(name) ?? "").split("\n");
}

export function type(label: string | RegExp, value: string): void {
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
}

export function press(name: string | RegExp): void {
  fireEvent.click(screen.getByRole("button", { name }));
}

/** The error lines shown (the tool's sentences in the error colour). */
export function alerts(): string[] {
  return screen.queryAllByRole("alert").map((el) => el.textContent ?? "");
}

/** Presses a copy button and answers what reached the clipboard once the status word is shown. */
export async function copyVia(clipboard: FakeClipboard, name: string | RegExp): Promise<string | undefined> {
  const before = clipboard.written.length;
  fireEvent.click(screen.getByRole("button", { name }));
  await waitFor(() => expect(clipboard.written.length).toBe(before + 1));
  await screen.findByText("已复制");
  return clipboard.written.at(-1);
}
