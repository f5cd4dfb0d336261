import { useEffect, useRef, useState } from "react";
import { downloadFile, SelectField, TextField, ToolButtonRow, ToolFieldStack, ToolFrame, ToolNote, type ToolProps } from "@/tools/kit";
import { paintPage } from "./pdfCanvas";
import { NEEDS_PDF } from "./pdfCommon";
import { openPdfjs } from "./pdfjs";
import { BusyButton, ErrorAndNote, PdfPickButton, readPdfChoice, usePdfTool } from "./pdfScreen";
import {
  DEFAULT_RENDER_SCALE,
  IMAGE_FORMATS,
  previewCaption,
  RENDER_SCALES,
  renderedNote,
  renderedZip,
  renderPages,
  TO_IMAGE_INTRO,
  TO_IMAGE_ZIP,
  type ImageFormat,
  type RenderedPage,
  type RenderScale,
} from "./pdfToImage";
import { orThrow } from "../result";

type Preview = RenderedPage & { url: string };

/** Pages rendered in this page's pdf.js to PNG or JPEG, packed into one ZIP and previewed. */
export default function PdfToImageTool(_props: ToolProps) {
  const [doc, setDoc] = useState<{ name: string; bytes: Uint8Array } | null>(null);
  const [range, setRange] = useState("");
  const [format, setFormat] = useState<ImageFormat>("png");
  const [scale, setScale] = useState<RenderScale>(DEFAULT_RENDER_SCALE);
  const [previews, setPreviews] = useState<Preview[]>([]);
  const { error, note, setNote, busy, act, choose } = usePdfTool();
  const shown = useRef<Preview[]>([]);

  // Previews of an earlier run are released as soon as they are replaced, and when the tool closes.
  const showPreviews = (next: Preview[]) => {
    shown.current.forEach((p) => URL.revokeObjectURL(p.url));
    shown.current = next;
    setPreviews(next);
  };
  useEffect(() => () => shown.current.forEach((p) => URL.revokeObjectURL(p.url)), []);

  const convert = () =>
    act(async () => {
      if (!doc) throw new Error(NEEDS_PDF);
      showPreviews([]);
      const opened = orThrow(await openPdfjs(doc.bytes));
      try {
        const r = orThrow(await renderPages(opened.doc, range, scale, format, paintPage));
        downloadFile(await renderedZip(r.rendered), "application/zip", TO_IMAGE_ZIP);
        showPreviews(r.rendered.map((page) => ({ ...page, url: URL.createObjectURL(page.image) })));
        setNote(renderedNote(opened.doc.numPages, r.rendered));
      } finally {
        await opened.doc.destroy();
      }
    }, "页面渲染失败");

  return (
    <ToolFrame>
      <ToolNote>{TO_IMAGE_INTRO}</ToolNote>
      <ToolButtonRow>
        <PdfPickButton
          text={doc?.name}
          onFile={(file) =>
            choose(async () => {
              const chosen = await readPdfChoice(file);
              showPreviews([]);
              setDoc(chosen);
            })
          }
        />
      </ToolButtonRow>
      <ToolFieldStack>
        <TextField label="页面范围" value={range} onChange={setRange} placeholder="如 1-3,5；空=全部" />
        <SelectField label="格式" options={IMAGE_FORMATS} value={format} onChange={setFormat} className="w-28" />
        <SelectField label="缩放" options={RENDER_SCALES} value={scale} onChange={setScale} className="w-28" />
      </ToolFieldStack>
      <ToolButtonRow>
        <BusyButton busy={busy} busyLabel="转换中…" onClick={convert}>
          转换并打包 ZIP
        </BusyButton>
      </ToolButtonRow>
      <ErrorAndNote error={error} note={note} />
      {previews.length > 0 ? (
        <ul aria-label="预览" className="m-0 grid list-none grid-cols-3 gap-3 p-0">
          {previews.map((p) => (
            <li key={p.page} className="flex flex-col items-center gap-1">
              <img src={p.url} alt={previewCaption(p)} className="max-h-48 w-full rounded-vantu-md object-contain" />
              <ToolNote>{previewCaption(p)}</ToolNote>
            </li>
          ))}
        </ul>
      ) : null}
    </ToolFrame>
  );
}
