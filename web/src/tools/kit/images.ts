// Pictures chosen by the user, decoded in the page; nothing is uploaded.

/** Decodes a picture file; rejects when the browser cannot read it as an image. */
export function decodeImageFile(file: Blob): Promise<HTMLImageElement> {
  const url = URL.createObjectURL(file);
  const image = new Image();
  return new Promise<HTMLImageElement>((resolve, reject) => {
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error("image decode failed"));
    image.src = url;
  }).finally(() => URL.revokeObjectURL(url));
}

/** A picture's size scaled down (never up) to at most `maxWidth` wide; each side rounded, at least 1. */
export function fitToWidth(width: number, height: number, maxWidth: number): { width: number; height: number } {
  const scale = Math.min(1, maxWidth / width);
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

/**
 * Draws a picture into a canvas at the given size and answers its drawing context, or null when
 * the canvas has none.
 */
export function drawImageInto(
  canvas: HTMLCanvasElement,
  image: CanvasImageSource,
  width: number,
  height: number,
): CanvasRenderingContext2D | null {
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d", { willReadFrequently: true });
  context?.drawImage(image, 0, 0, width, height);
  return context;
}
