import { decodeImageFile, drawImageInto, fitToWidth } from "@/tools/kit";
import { fail, type Outcome } from "../result";
import { PICTURE_MAX_WIDTH } from "./imagePicker";

/**
 * Decodes a chosen picture and draws it into the tool's canvas, scaled down to at most 480 pixels
 * wide, answering its pixels and the canvas's drawing context. `noCanvas` is the tool's sentence for a canvas without a context.
 */
export async function drawPicture(file: Blob, canvas: HTMLCanvasElement, noCanvas: string): Promise<Outcome<{ pixels: ImageData; context: CanvasRenderingContext2D }>> {
  let image: HTMLImageElement;
  try {
    image = await decodeImageFile(file);
  } catch {
    return fail("图片加载失败");
  }
  const { width, height } = fitToWidth(image.naturalWidth, image.naturalHeight, PICTURE_MAX_WIDTH);
  const context = drawImageInto(canvas, image, width, height);
  if (!context) return fail(noCanvas);
  return { ok: true, pixels: context.getImageData(0, 0, width, height), context };
}
