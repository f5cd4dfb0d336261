import { useState } from "react";
import { downloadFile, SelectField, TextField, ToolButtonRow, ToolFrame, ToolNote, ToolSecondaryButton, type ToolProps } from "@/tools/kit";
import { fileLine, moveItem, PDF_MIME } from "./pdfCommon";
import {
  entryLine,
  exportedNote,
  exportRotated,
  initialEntries,
  ROTATE_ANGLES,
  ROTATE_FILE,
  ROTATE_INTRO,
  ROTATE_RANGE_PLACEHOLDER,
  rotateRange,
  type RotateEntry,
} from "./pdfRotate";
import { BusyButton, ErrorAndNote, PdfPickButton, readProbedPdf, usePdfTool, type ChosenDocument } from "./pdfScreen";
import { orThrow } from "../result";

const ANGLE_OPTIONS = ROTATE_ANGLES.map((a) => ({ id: String(a), label: `${a}°` }));

/** Pages turned by range and put in a new order, written as a new PDF. */
export default function PdfRotateTool(_props: ToolProps) {
  const [doc, setDoc] = useState<ChosenDocument | null>(null);
  const [entries, setEntries] = useState<RotateEntry[]>([]);
  const [range, setRange] = useState("");
  const [angle, setAngle] = useState("90");
  const { error, note, setNote, busy, act, choose } = usePdfTool();

  const load = (file: File) =>
    choose(async () => {
      const chosen = await readProbedPdf(file);
      setDoc(chosen);
      setEntries(initialEntries(chosen.pages));
    });

  const exportPdf = () =>
    act(async () => {
      if (!doc) return;
      const out = orThrow(await exportRotated(doc.bytes, entries));
      downloadFile(out.bytes, PDF_MIME, ROTATE_FILE);
      setNote(exportedNote(out.pages));
    }, "处理失败");

  return (
    <ToolFrame>
      <ToolNote>{ROTATE_INTRO}</ToolNote>
      <ToolButtonRow>
        <PdfPickButton text={doc ? fileLine(doc.name, doc.pages) : undefined} onFile={load} />
      </ToolButtonRow>
      <ToolButtonRow className="gap-4">
        <TextField label="页面范围" value={range} onChange={setRange} placeholder={ROTATE_RANGE_PLACEHOLDER} className="w-44" />
        <SelectField label="角度" options={ANGLE_OPTIONS} value={angle} onChange={setAngle} className="w-24" />
        <ToolSecondaryButton disabled={!doc} onClick={() => doc && setEntries((list) => rotateRange(list, range, Number(angle), doc.pages))}>
          应用到范围
        </ToolSecondaryButton>
      </ToolButtonRow>
      {entries.length > 0 ? (
        <ol aria-label="页面列表" className="m-0 flex max-h-80 list-none flex-col gap-1 overflow-auto p-0">
          {entries.map((entry, i) => (
            <li key={entry.index} className="flex items-center gap-2">
              <span className="min-w-0 flex-1 text-vantu-t2">{entryLine(entry)}</span>
              <ToolSecondaryButton disabled={i === 0} onClick={() => setEntries((list) => moveItem(list, i, -1))}>
                上移
              </ToolSecondaryButton>
              <ToolSecondaryButton disabled={i === entries.length - 1} onClick={() => setEntries((list) => moveItem(list, i, 1))}>
                下移
              </ToolSecondaryButton>
            </li>
          ))}
        </ol>
      ) : null}
      <ToolButtonRow>
        <BusyButton busy={busy} busyLabel="处理中…" disabled={!doc} onClick={exportPdf}>
          导出 PDF
        </BusyButton>
      </ToolButtonRow>
      <ErrorAndNote error={error} note={note} />
    </ToolFrame>
  );
}
