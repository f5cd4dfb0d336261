import { useState } from "react";
import { ToolCopyStatus, downloadFile, TextField, ToolButtonRow, ToolFrame, ToolNote, ToolSecondaryButton, ToolTextArea, useCopyStatus, type ToolProps } from "@/tools/kit";
import { NEEDS_PDF } from "./pdfCommon";
import { openPdfjs } from "./pdfjs";
import { BusyButton, ErrorAndNote, PdfPickButton, readPdfChoice, usePdfTool } from "./pdfScreen";
import { extractText, TO_TEXT_FILE, TO_TEXT_INTRO, TO_TEXT_MIME } from "./pdfToText";
import { orThrow } from "../result";

/** The text layer of the chosen pages, page by page, to copy or save. */
export default function PdfToTextTool(_props: ToolProps) {
  const [doc, setDoc] = useState<{ name: string; bytes: Uint8Array } | null>(null);
  const [range, setRange] = useState("");
  const [text, setText] = useState("");
  const { error, note, setNote, busy, act, choose } = usePdfTool();
  const { status, copy } = useCopyStatus();

  const extract = () =>
    act(async () => {
      setText("");
      if (!doc) throw new Error(NEEDS_PDF);
      const opened = orThrow(await openPdfjs(doc.bytes));
      try {
        const r = orThrow(await extractText(opened.doc, range));
        setText(r.text);
        setNote(r.note);
      } finally {
        await opened.doc.destroy();
      }
    }, "提取失败");

  return (
    <ToolFrame>
      <ToolNote>{TO_TEXT_INTRO}</ToolNote>
      <ToolButtonRow>
        <PdfPickButton text={doc?.name} onFile={(file) => choose(async () => setDoc(await readPdfChoice(file)))} />
      </ToolButtonRow>
      <TextField label="页面范围" value={range} onChange={setRange} placeholder="空=全部" className="w-64" />
      <ToolButtonRow>
        <BusyButton busy={busy} busyLabel="提取中…" onClick={extract}>
          提取文本
        </BusyButton>
        <ToolSecondaryButton disabled={!text} onClick={() => copy(text)}>
          复制
        </ToolSecondaryButton>
        <ToolSecondaryButton disabled={!text} onClick={() => downloadFile(text, TO_TEXT_MIME, TO_TEXT_FILE)}>
          下载 .txt
        </ToolSecondaryButton>
        <ToolCopyStatus status={status} />
      </ToolButtonRow>
      <ErrorAndNote error={error} note={note} />
      <ToolTextArea aria-label="提取结果" placeholder="提取结果" readOnly value={text} className="min-h-[12rem]" />
    </ToolFrame>
  );
}
