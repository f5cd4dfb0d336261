// What the file tools' screen tests share: rendering a tool as the panel does, choosing files
// through its file inputs, clicking, and catching what it downloads.
import { act, fireEvent, render, screen } from "@testing-library/react";
import type { ComponentType } from "react";
import type { ToolProps } from "@/tools/kit";

export function renderTool(Tool: ComponentType<ToolProps>, initialInput = "") {
  return render(<Tool layout="embedded" initialInput={initialInput} />);
}

/** Chooses files in the tool's `n`-th file input (hidden ones included), as the picker would. */
export async function chooseFiles(files: File | File[], n = 0) {
  const input = document.querySelectorAll<HTMLInputElement>('input[type="file"]')[n];
  await act(async () => {
    fireEvent.change(input, { target: { files: [files].flat() } });
  });
}

export async function click(name: string | RegExp) {
  await act(async () => {
    fireEvent.click(screen.getByRole("button", { name }));
  });
}

export function type(name: string | RegExp, value: string) {
  fireEvent.change(screen.getByLabelText(name), { target: { value } });
}

export const errorLine = () => screen.queryByRole("alert")?.textContent ?? "";

export type Saved = { name: string; blob: Blob; bytes: () => Promise<Uint8Array> };

/**
 * Object URLs and link clicks recorded instead of performed: `saved` lists each download (its
 * file name and blob), `live` the addresses not yet released.
 */
export function recordDownloads() {
  const blobs = new Map<string, Blob>();
  const live = new Set<string>();
  const saved: Saved[] = [];
  let next = 0;
  // jsdom has no object URLs of its own.
  URL.createObjectURL ??= () => "";
  URL.revokeObjectURL ??= () => {};
  vi.spyOn(URL, "createObjectURL").mockImplementation((blob) => {
    const url = `blob:test/${next++}`;
    blobs.set(url, blob as Blob);
    live.add(url);
    return url;
  });
  vi.spyOn(URL, "revokeObjectURL").mockImplementation((url) => {
    live.delete(url);
  });
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
    const blob = blobs.get(this.href)!;
    saved.push({ name: this.download, blob, bytes: async () => new Uint8Array(await blob.arrayBuffer()) });
  });
  return { saved, live, blobOf: (url: string) => blobs.get(url) };
}

export const fileOf = (bytes: Uint8Array | string, name: string, type = "") => new File([bytes as BlobPart], name, { type });
