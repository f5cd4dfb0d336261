// What the tool-screen tests share: rendering a tool as the panel does, typing into a field, the
// fake clipboard around each test, and waiting for a tool's promises.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import type { ComponentType } from "react";
import type { ToolProps } from "@/tools/kit";
import { installFakeClipboard, removeFakeClipboard, type FakeClipboard } from "./fakeClipboard";

export function renderTool(Tool: ComponentType<ToolProps>, initialInput = "") {
  return render(<Tool layout="embedded" initialInput={initialInput} />);
}

/** Replaces the text of the field with that accessible name (or, lacking one, that placeholder). */
export function type(name: string | RegExp, value: string) {
  const box = screen.queryByLabelText(name) ?? screen.getByPlaceholderText(name);
  fireEvent.change(box, { target: { value } });
  return box as HTMLInputElement;
}

export function click(name: string | RegExp) {
  fireEvent.click(screen.getByRole("button", { name }));
}

/** Presses a button and lets the work it starts (a file read, an encoding, a copy) settle. */
export async function clickAndSettle(name: string | RegExp) {
  await act(async () => {
    fireEvent.click(screen.getByRole("button", { name }));
  });
}

/** The text a result element shows. */
export function shown(name: string | RegExp): string {
  return screen.getByLabelText(name).textContent ?? "";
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

/** A fresh fake clipboard for every test of the block. */
export function useFakeClipboard(): { current: FakeClipboard } {
  const holder = {} as { current: FakeClipboard };
  beforeEach(() => {
    holder.current = installFakeClipboard();
  });
  afterEach(removeFakeClipboard);
  return holder;
}

/** The body rows of a table as arrays of cell texts. */
export function tableRows(name: string): string[][] {
  return within(screen.getByRole("table", { name }))
    .getAllByRole("row")
    .slice(1)
    .map((row) => Array.from(row.children, (cell) => cell.textContent ?? ""));
}

/**
 * The date and the tools' ticking intervals stopped at an instant for every test of the block;
 * timeouts stay real so that Testing Library's waits still end.
 */
export function useFakeClock(iso: string) {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "Date"] });
    vi.setSystemTime(new Date(iso));
  });
  afterEach(() => vi.useRealTimers());
}
