import { useState } from "react";
import { downloadFile, TextField, ToolButtonRow, ToolFieldStack, ToolFrame, ToolNote, type ToolProps } from "@/tools/kit";
import { NEEDS_PDF, PDF_MIME } from "./pdfCommon";
import {
  METADATA_FILE,
  METADATA_INTRO,
  METADATA_LABELS,
  metadataFileLine,
  metadataNote,
  readMetadata,
  writeMetadata,
  type MetadataFields,
  type MetadataRecord,
} from "./pdfMetadata";
import { BusyButton, ErrorAndNote, PdfPickButton, readPdfChoice, usePdfTool } from "./pdfScreen";
import { orThrow } from "../result";

type Current = { name: string; bytes: Uint8Array; record: MetadataRecord };

const EMPTY: MetadataFields = { title: "", author: "", subject: "", keywords: "", creator: "", producer: "" };

/** The document's Title, Author and the rest, edited and written into a copy; pages untouched. */
export default function PdfMetadataTool(_props: ToolProps) {
  const [current, setCurrent] = useState<Current | null>(null);
  const [fields, setFields] = useState<MetadataFields>(EMPTY);
  const { error, note, setNote, busy, act, choose } = usePdfTool();

  const load = (file: File) =>
    choose(async () => {
      const chosen = await readPdfChoice(file);
      const read = orThrow(await readMetadata(chosen.bytes));
      setCurrent({ ...chosen, record: read.record });
      const { pages: _pages, size: _size, ...shown } = read.record;
      setFields(shown);
    });

  const save = () =>
    act(async () => {
      if (!current) throw new Error(NEEDS_PDF);
      const written = orThrow(await writeMetadata(current.bytes, fields));
      downloadFile(written.bytes, PDF_MIME, METADATA_FILE);
      // Further edits build on the document just written.
      setCurrent({ name: current.name, bytes: written.bytes, record: { ...current.record, pages: written.pages, size: written.bytes.length } });
      setNote(metadataNote(written.pages));
    }, "写入元数据失败");

  return (
    <ToolFrame>
      <ToolNote>{METADATA_INTRO}</ToolNote>
      <ToolButtonRow>
        <PdfPickButton text={current ? metadataFileLine(current.name, current.record) : undefined} onFile={load} />
      </ToolButtonRow>
      <ToolFieldStack>
        {METADATA_LABELS.map(({ id, label }) => (
          <TextField key={id} label={label} value={fields[id]} onChange={(value) => setFields((f) => ({ ...f, [id]: value }))} className="w-64" />
        ))}
      </ToolFieldStack>
      <ToolButtonRow>
        <BusyButton busy={busy} busyLabel="导出中…" onClick={save}>
          导出新 PDF
        </BusyButton>
      </ToolButtonRow>
      <ErrorAndNote error={error} note={note} />
    </ToolFrame>
  );
}
