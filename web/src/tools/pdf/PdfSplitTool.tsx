import { useState } from "react";
import { downloadFile, NumberField, TextField, ToolButtonRow, ToolFrame, ToolNote, ToolOptions, type ToolProps } from "@/tools/kit";
import { fileLine } from "./pdfCommon";
import { BusyButton, ErrorAndNote, PdfPickButton, readProbedPdf, usePdfTool, type ChosenDocument } from "./pdfScreen";
import {
  readEveryN,
  SPLIT_DEFAULT_N,
  SPLIT_DEFAULT_RANGES,
  SPLIT_INTRO,
  SPLIT_MODES,
  SPLIT_RANGE_PLACEHOLDER,
  splitDownload,
  splitParts,
  splitPdf,
  type SplitMode,
  type SplitRequest,
} from "./pdfSplit";
import { orThrow } from "../result";

/** Parts of a PDF by page ranges, every N pages or page by page; several parts come as a ZIP. */
export default function PdfSplitTool(_props: ToolProps) {
  const [doc, setDoc] = useState<ChosenDocument | null>(null);
  const [mode, setMode] = useState<SplitMode>("ranges");
  const [ranges, setRanges] = useState(SPLIT_DEFAULT_RANGES);
  const [everyN, setEveryN] = useState(SPLIT_DEFAULT_N);
  const { error, note, setNote, busy, act, choose } = usePdfTool();

  const split = () =>
    act(async () => {
      if (!doc) return;
      const request: SplitRequest =
        mode === "ranges" ? { mode, ranges } : mode === "everyN" ? { mode, n: readEveryN(everyN) } : { mode };
      const plan = orThrow(splitParts(request, doc.pages));
      const parts = orThrow(await splitPdf(doc.bytes, plan.parts));
      const file = orThrow(await splitDownload(parts.parts));
      downloadFile(file.bytes, file.mime, file.fileName);
      setNote(file.note);
    }, "拆分失败");

  return (
    <ToolFrame>
      <ToolNote>{SPLIT_INTRO}</ToolNote>
      <ToolButtonRow>
        <PdfPickButton text={doc ? fileLine(doc.name, doc.pages) : undefined} onFile={(file) => choose(async () => setDoc(await readProbedPdf(file)))} />
      </ToolButtonRow>
      <ToolOptions label="拆分方式" options={SPLIT_MODES} value={mode} onChange={setMode} />
      {mode === "ranges" ? (
        <TextField label="页面范围" value={ranges} onChange={setRanges} placeholder={SPLIT_RANGE_PLACEHOLDER} className="w-64" />
      ) : null}
      {mode === "everyN" ? <NumberField label="每 N 页" value={everyN} onChange={setEveryN} min={1} step={1} /> : null}
      <ToolButtonRow>
        <BusyButton busy={busy} busyLabel="拆分中…" disabled={!doc} onClick={split}>
          拆分并下载
        </BusyButton>
      </ToolButtonRow>
      <ErrorAndNote error={error} note={note} />
    </ToolFrame>
  );
}
