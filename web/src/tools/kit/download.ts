/**
 * Saves bytes or a text as a file: a blob of the given type behind a temporary link whose
 * `download` attribute names the file; the address is released right after the click.
 */
export function downloadFile(data: Blob | BlobPart | Uint8Array, mimeType: string, fileName: string): void {
  // The tools' bytes never live in shared memory, whatever their declared buffer type.
  const blob = data instanceof Blob ? data : new Blob([data as BlobPart], { type: mimeType });
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  link.hidden = true;
  document.body.append(link);
  try {
    link.click();
  } finally {
    link.remove();
    URL.revokeObjectURL(url);
  }
}

