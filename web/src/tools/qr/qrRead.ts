import { decodeImageFile, drawImageInto, loadJsQr } from "@/tools/kit";
import { fail, type Outcome } from "../result";
import { QR_NOT_FOUND } from "./qrcode";

/** Reads the first QR code in a picture drawn at its natural size. */
export async function readQrFromFile(file: Blob): Promise<Outcome<{ text: string }>> {
  let image: HTMLImageElement;
  try {
    image = await decodeImageFile(file);
  } catch {
    return fail("图片加载失败");
  }
  const { naturalWidth: width, naturalHeight: height } = image;
  const context = drawImageInto(document.createElement("canvas"), image, width, height);
  if (!context) return fail("无法读取画布");
  const jsQR = await loadJsQr();
  const code = jsQR(context.getImageData(0, 0, width, height).data, width, height);
  return code ? { ok: true, text: code.data } : fail(QR_NOT_FOUND);
}
