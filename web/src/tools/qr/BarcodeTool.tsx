import { useRef, useState } from "react";
import {
  decodeImageFile,
  downloadFile,
  loadJsBarcode,
  ToolButtonRow,
  ToolError,
  ToolFrame,
  ToolOptions,
  ToolPrimaryButton,
  ToolSecondaryButton,
  useToolAction,
  type ToolProps,
} from "@/tools/kit";
import { BARCODE_FORMATS, BARCODE_STYLE, barcodeRejected, barcodeText, DEFAULT_BARCODE, type BarcodeFormat } from "./barcode";

const FORMATS = BARCODE_FORMATS.map(({ id, label }) => ({ id, label }));

/** The drawn bars as a PNG at twice their size, on white. */
async function barcodePng(svg: SVGSVGElement): Promise<Blob> {
  const xml = new XMLSerializer().serializeToString(svg);
  const image = await decodeImageFile(new Blob([xml], { type: "image/svg+xml" }));
  const canvas = document.createElement("canvas");
  canvas.width = Math.max(1, image.naturalWidth * 2);
  canvas.height = Math.max(1, image.naturalHeight * 2);
  const context = canvas.getContext("2d");
  if (!context) throw new Error("无法创建画布");
  context.fillStyle = BARCODE_STYLE.background;
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.drawImage(image, 0, 0, canvas.width, canvas.height);
  return new Promise((resolve, reject) => canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error())), "image/png"));
}

/** 条码生成: Code128, EAN, UPC and Code39 barcodes, drawn as SVG and saved as PNG. */
export default function BarcodeTool(_props: ToolProps) {
  const [text, setText] = useState(DEFAULT_BARCODE.text);
  const [format, setFormat] = useState<BarcodeFormat>(DEFAULT_BARCODE.format);
  const [drawn, setDrawn] = useState(false);
  const svg = useRef<SVGSVGElement>(null);
  const { error, run } = useToolAction();

  const generate = () =>
    run(async () => {
      setDrawn(false);
      const checked = barcodeText(text);
      if (!checked.ok) throw new Error(checked.error);
      const JsBarcode = await loadJsBarcode();
      let valid = true;
      try {
        JsBarcode(svg.current!, checked.text, {
          format,
          displayValue: BARCODE_STYLE.displayValue,
          margin: BARCODE_STYLE.margin,
          height: BARCODE_STYLE.height,
          background: BARCODE_STYLE.background,
          lineColor: BARCODE_STYLE.lineColor,
          valid: (ok) => {
            valid = ok;
          },
        });
      } catch {
        valid = false;
      }
      if (!valid) throw new Error(barcodeRejected(format));
      setDrawn(true);
    }, "生成失败");

  const save = () =>
    run(async () => downloadFile(await barcodePng(svg.current!), "image/png", "barcode.png"), "下载失败");

  return (
    <ToolFrame>
      <input aria-label="编码内容" placeholder="编码内容" className="vantu-field font-mono" value={text} onChange={(e) => setText(e.target.value)} />
      <ToolOptions label="格式" options={FORMATS} value={format} onChange={setFormat} />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={generate}>生成</ToolPrimaryButton>
        <ToolSecondaryButton disabled={!drawn} onClick={save}>
          下载 PNG
        </ToolSecondaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
      <svg ref={svg} role="img" aria-label="条码" className={drawn ? "max-w-full self-start" : "h-0"} />
    </ToolFrame>
  );
}
