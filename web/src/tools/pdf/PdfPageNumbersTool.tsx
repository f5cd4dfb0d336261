import { useState } from "react";
import { downloadFile, NumberField, SelectField, ToolButtonRow, ToolFieldStack, ToolFrame, ToolNote, type ToolProps } from "@/tools/kit";
import { fileLine, NEEDS_PDF, PDF_MIME } from "./pdfCommon";
import {
  addPageNumbers,
  DEFAULT_PAGE_NUMBERS,
  NUMBER_FORMATS,
  NUMBER_POSITIONS,
  PAGE_NUMBERS_FILE,
  PAGE_NUMBERS_INTRO,
  type PageNumberSettings,
} from "./pdfPageNumbers";
import { exportedNote } from "./pdfRotate";
import { BusyButton, ErrorAndNote, PdfPickButton, readProbedPdf, usePdfTool, type ChosenDocument } from "./pdfScreen";
import { orThrow } from "../result";

/** A page number at the foot of every page, from a chosen start and in a chosen form. */
export default function PdfPageNumbersTool(_props: ToolProps) {
  const [doc, setDoc] = useState<ChosenDocument | null>(null);
  const [settings, setSettings] = useState<PageNumberSettings>(DEFAULT_PAGE_NUMBERS);
  const { error, note, setNote, busy, act, choose } = usePdfTool();
  const set = <K extends keyof PageNumberSettings>(key: K) => (value: PageNumberSettings[K]) => setSettings((s) => ({ ...s, [key]: value }));

  const number = () =>
    act(async () => {
      if (!doc) throw new Error(NEEDS_PDF);
      const out = orThrow(await addPageNumbers(doc.bytes, settings));
      downloadFile(out.bytes, PDF_MIME, PAGE_NUMBERS_FILE);
      setNote(exportedNote(out.pages));
    }, "加页码失败");

  return (
    <ToolFrame>
      <ToolNote>{PAGE_NUMBERS_INTRO}</ToolNote>
      <ToolButtonRow>
        <PdfPickButton text={doc ? fileLine(doc.name, doc.pages) : undefined} onFile={(file) => choose(async () => setDoc(await readProbedPdf(file)))} />
      </ToolButtonRow>
      <ToolFieldStack>
        <SelectField label="位置" options={NUMBER_POSITIONS} value={settings.position} onChange={set("position")} className="w-40" />
        <SelectField label="格式" options={NUMBER_FORMATS} value={settings.format} onChange={set("format")} className="w-40" />
        <NumberField label="起始页码" value={settings.start} onChange={set("start")} min={0} step={1} />
        <NumberField label="字号" value={settings.size} onChange={set("size")} min={6} max={72} />
        <NumberField label="页边距" value={settings.margin} onChange={set("margin")} min={4} max={200} />
      </ToolFieldStack>
      <ToolButtonRow>
        <BusyButton busy={busy} busyLabel="处理中…" onClick={number}>
          加页码并导出
        </BusyButton>
      </ToolButtonRow>
      <ErrorAndNote error={error} note={note} />
    </ToolFrame>
  );
}
