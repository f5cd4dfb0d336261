import { useState } from "react";
import { downloadFile, NumberField, SelectField, TextField, ToolButtonRow, ToolFieldStack, ToolFrame, ToolNote, type ToolProps } from "@/tools/kit";
import { fileLine, PDF_MIME } from "./pdfCommon";
import { exportedNote } from "./pdfRotate";
import { BusyButton, ErrorAndNote, PdfPickButton, readProbedPdf, usePdfTool, type ChosenDocument } from "./pdfScreen";
import { DEFAULT_PDF_WATERMARK, PDF_WATERMARK_POSITIONS, WATERMARK_FILE, WATERMARK_INTRO, watermarkPdf, type PdfWatermarkSettings } from "./pdfWatermark";
import { orThrow } from "../result";

/** A text stamped once on each selected page, at one of nine places. */
export default function PdfWatermarkTool(_props: ToolProps) {
  const [doc, setDoc] = useState<ChosenDocument | null>(null);
  const [settings, setSettings] = useState<PdfWatermarkSettings>(DEFAULT_PDF_WATERMARK);
  const { error, note, setNote, busy, act, choose } = usePdfTool();
  const set = <K extends keyof PdfWatermarkSettings>(key: K) => (value: PdfWatermarkSettings[K]) => setSettings((s) => ({ ...s, [key]: value }));

  const stamp = () =>
    act(async () => {
      if (!doc) return;
      const out = orThrow(await watermarkPdf(doc.bytes, settings));
      downloadFile(out.bytes, PDF_MIME, WATERMARK_FILE);
      setNote(exportedNote(out.pages));
    }, "加水印失败");

  return (
    <ToolFrame>
      <ToolNote>{WATERMARK_INTRO}</ToolNote>
      <ToolButtonRow>
        <PdfPickButton text={doc ? fileLine(doc.name, doc.pages) : undefined} onFile={(file) => choose(async () => setDoc(await readProbedPdf(file)))} />
      </ToolButtonRow>
      <ToolFieldStack>
        <TextField label="文字" value={settings.text} onChange={set("text")} />
        <NumberField label="字号" value={settings.size} onChange={set("size")} min={6} max={200} />
        <NumberField label="透明度 0–1" value={settings.opacity} onChange={set("opacity")} min={0} max={1} step={0.05} />
        <TextField label="颜色" value={settings.color} onChange={set("color")} />
        <SelectField label="位置" options={PDF_WATERMARK_POSITIONS} value={settings.position} onChange={set("position")} className="w-48" />
        <NumberField label="旋转角" value={settings.rotation} onChange={set("rotation")} />
        <TextField label="页面范围（空=全部）" value={settings.range} onChange={set("range")} placeholder="1-3,5" />
      </ToolFieldStack>
      <ToolButtonRow>
        <BusyButton busy={busy} busyLabel="处理中…" disabled={!doc} onClick={stamp}>
          加水印并下载
        </BusyButton>
      </ToolButtonRow>
      <ErrorAndNote error={error} note={note} />
    </ToolFrame>
  );
}
