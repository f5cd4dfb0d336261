import { useEffect, useId, useRef, useState } from "react";
import { downloadFile, NumberField, ToolButtonRow, ToolFrame, ToolNote, ToolPrimaryButton, ToolSecondaryButton, useObjectUrl, type ToolProps } from "@/tools/kit";
import { fail } from "../result";
import { paintPage } from "./pdfCanvas";
import { errorText, fileLine, NEEDS_PDF } from "./pdfCommon";
import { openPdfjs, type PDFDocumentProxy } from "./pdfjs";
import {
  clampPage,
  clampZoom,
  pageCountText,
  READER_INTRO,
  READER_RENDERING,
  readerLargeNote,
  readerPageFile,
  renderGenerations,
  ZOOM,
  zoomText,
} from "./pdfReader";
import { ErrorAndNote, PdfPickButton, readPdfChoice, usePdfTool } from "./pdfScreen";
import { orThrow } from "../result";

type OpenDocument = { name: string; proxy: PDFDocumentProxy };

/** One page of the document as a PNG at the zoom; a failure is its sentence. */
async function renderPage(proxy: PDFDocumentProxy, n: number, zoom: number) {
  try {
    const page = await proxy.getPage(n);
    const viewport = page.getViewport({ scale: zoom / 100 });
    return await paintPage(page, viewport, Math.floor(viewport.width), Math.floor(viewport.height), "png");
  } catch (e) {
    return fail(errorText(e, "页面渲染失败"));
  }
}

/** A read-only view of one page at a time, with paging, zoom and the current page as PNG. */
export default function PdfReaderTool(_props: ToolProps) {
  const [doc, setDoc] = useState<OpenDocument | null>(null);
  const [page, setPage] = useState(1);
  const [zoom, setZoom] = useState<number>(ZOOM.default);
  const [rendering, setRendering] = useState(false);
  const [image, setImage] = useObjectUrl();
  const { error, setError, note, choose, act, busy } = usePdfTool();
  const [large, setLarge] = useState<string | undefined>();
  const generations = useRef(renderGenerations());
  const current = useRef<OpenDocument | null>(null);
  const zoomId = useId();
  const pages = doc?.proxy.numPages ?? 0;

  const close = () => {
    void current.current?.proxy.destroy();
    current.current = null;
    setDoc(null);
    setImage(null);
    setLarge(undefined);
  };
  useEffect(() => () => void current.current?.proxy.destroy(), []);

  const open = (file: File) =>
    choose(async () => {
      close();
      const chosen = await readPdfChoice(file);
      const opened = orThrow(await openPdfjs(chosen.bytes));
      current.current = { name: chosen.name, proxy: opened.doc };
      setDoc(current.current);
      setPage(1);
      setZoom(ZOOM.default);
      setLarge(readerLargeNote(chosen.bytes.length));
    });

  // Only the latest request's page is shown; an earlier one finishing late is dropped.
  useEffect(() => {
    if (!doc) return;
    const generation = generations.current.next();
    setRendering(true);
    void renderPage(doc.proxy, page, zoom).then((r) => {
      if (!generations.current.isLatest(generation)) return;
      setRendering(false);
      if (r.ok) setImage(r.image);
      else setError(r.error);
    });
  }, [doc, page, zoom, setImage, setError]);

  const exportPage = () =>
    act(async () => {
      if (!doc) throw new Error(NEEDS_PDF);
      const r = orThrow(await renderPage(doc.proxy, page, zoom));
      downloadFile(r.image, "image/png", readerPageFile(page));
    }, "页面渲染失败");

  return (
    <ToolFrame>
      <ToolNote>{READER_INTRO}</ToolNote>
      <ToolButtonRow>
        <PdfPickButton text={doc ? fileLine(doc.name, pages) : undefined} onFile={open} />
      </ToolButtonRow>
      {large ? <ToolNote>{large}</ToolNote> : null}
      <ToolButtonRow className="gap-3">
        <ToolSecondaryButton disabled={!doc || page <= 1} onClick={() => setPage((p) => p - 1)}>
          上一页
        </ToolSecondaryButton>
        <ToolSecondaryButton disabled={!doc || page >= pages} onClick={() => setPage((p) => p + 1)}>
          下一页
        </ToolSecondaryButton>
        <NumberField label="页码" value={page} onChange={(v) => setPage(clampPage(v, pages))} className="w-20" min={1} max={Math.max(1, pages)} />
        <span className="text-vantu-t2">{pageCountText(doc ? pages : undefined)}</span>
        <label htmlFor={zoomId} className="text-vantu-t2">
          缩放
        </label>
        <input
          id={zoomId}
          type="range"
          min={ZOOM.min}
          max={ZOOM.max}
          step={ZOOM.step}
          value={zoom}
          onChange={(e) => setZoom(clampZoom(Number(e.target.value)))}
          className="w-32 accent-[var(--vantu-primary)]"
        />
        <span className="text-vantu-t2">{zoomText(zoom)}</span>
        <ToolPrimaryButton disabled={busy} onClick={exportPage}>
          导出当前页 PNG
        </ToolPrimaryButton>
      </ToolButtonRow>
      <ErrorAndNote error={error} note={note} />
      {rendering ? <ToolNote>{READER_RENDERING}</ToolNote> : null}
      {image ? (
        <div className="overflow-auto rounded-vantu-md border border-[var(--vantu-memo-border)]">
          <img src={image} alt={`第 ${page} 页`} className="block max-w-none" />
        </div>
      ) : null}
    </ToolFrame>
  );
}
