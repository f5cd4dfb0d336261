// The canvas step of the pdf.js tools: one page drawn at a viewport and encoded as an image.
// Kept apart so that the screens' tests can stand in for the browser's canvas.
import { fail } from "../result";
import { errorText } from "./pdfCommon";
import { TO_IMAGE_JPEG_QUALITY, type PaintPage } from "./pdfToImage";

const MIME = { png: "image/png", jpeg: "image/jpeg" } as const;

export const paintPage: PaintPage = async (page, viewport, width, height, format) => {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  if (!canvas.getContext("2d")) return fail("无法创建画布");
  try {
    await page.render({ canvas, viewport }).promise;
  } catch (e) {
    return fail(errorText(e, "页面渲染失败"));
  }
  const image = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, MIME[format], TO_IMAGE_JPEG_QUALITY));
  // Free the pixels now rather than when the collector gets round to it.
  canvas.width = 0;
  canvas.height = 0;
  return image ? { ok: true, image } : fail("图片导出失败");
};
