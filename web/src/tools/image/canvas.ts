// The page's side of the picture tools: decoding a file into an image element, canvases, and
// encoding a canvas. The tools' logic plans what to draw; these do the drawing work.
import { downloadFile } from "../kit/download";
import { checkEncodedType, type ImageMime } from "./encode";
import { CANVAS_FAILED, PICTURE_LOAD_FAILED } from "./picture";

/** A decoded picture and the object URL it was loaded from (released by its owner). */
export type LoadedPicture = { image: HTMLImageElement; width: number; height: number; url: string };

/** Decodes a file; a file the engine cannot decode fails with "图片无法读取". */
export function loadPicture(file: Blob): Promise<LoadedPicture> {
  const url = URL.createObjectURL(file);
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve({ image, width: image.naturalWidth, height: image.naturalHeight, url });
    image.onerror = () => {
      URL.revokeObjectURL(url);
      reject(new Error(PICTURE_LOAD_FAILED));
    };
    image.src = url;
  });
}

export function releasePicture(picture: LoadedPicture | null | undefined): void {
  if (picture) URL.revokeObjectURL(picture.url);
}

/** A canvas of the given size (at least 1 × 1) with its 2D context, or "无法创建画布". */
export function newCanvas(width: number, height: number): { canvas: HTMLCanvasElement; context: CanvasRenderingContext2D } {
  const canvas = document.createElement("canvas");
  canvas.width = Math.max(1, Math.round(width));
  canvas.height = Math.max(1, Math.round(height));
  const context = canvas.getContext("2d");
  if (!context) throw new Error(CANVAS_FAILED);
  return { canvas, context };
}

/**
 * The canvas encoded in a format. An engine that cannot write the format hands back PNG, which is
 * refused with a sentence saying so; no blob at all fails without a message, so that the tool's
 * own wording shows.
 */
export function canvasBlob(canvas: HTMLCanvasElement, mime: ImageMime, quality?: number): Promise<Blob> {
  return new Promise((resolve, reject) => {
    canvas.toBlob(
      (blob) => {
        if (!blob) return reject(new Error(""));
        const checked = checkEncodedType(mime, blob.type);
        if (checked.ok) resolve(blob);
        else reject(new Error(checked.error));
      },
      mime,
      quality,
    );
  });
}

export async function canvasPngBytes(canvas: HTMLCanvasElement): Promise<Uint8Array> {
  return new Uint8Array(await (await canvasBlob(canvas, "image/png")).arrayBuffer());
}

/** Encodes the canvas and saves it under the tool's file name. */
export async function downloadCanvas(canvas: HTMLCanvasElement, mime: ImageMime, fileName: string, quality?: number): Promise<void> {
  downloadFile(await canvasBlob(canvas, mime, quality), mime, fileName);
}
