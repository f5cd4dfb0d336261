import { useRef, useState } from "react";
import { downloadFile, ToolButtonRow, ToolFrame, ToolNote, ToolSecondaryButton, useFilePicker, type ToolProps } from "@/tools/kit";
import { moveItem, PDF_ACCEPT, PDF_MIME } from "./pdfCommon";
import { addMergeFiles, MERGE_FILE, MERGE_INTRO, mergedNote, mergeItemLine, mergePdfs, mergeTotalLine, type MergeItem } from "./pdfMerge";
import { BusyButton, ErrorAndNote, usePdfTool } from "./pdfScreen";
import { orThrow } from "../result";

/** Up to ten PDFs, arranged by the user, merged page by page into one. */
export default function PdfMergeTool(_props: ToolProps) {
  const [items, setItems] = useState<MergeItem[]>([]);
  const { error, note, setNote, busy, act, choose } = usePdfTool();
  const nextId = useRef(0);

  const add = (files: File[]) =>
    choose(async () => {
      const chosen = files.map((f) => ({ name: f.name, size: f.size, bytes: async () => new Uint8Array(await f.arrayBuffer()) }));
      const added = orThrow(await addMergeFiles(items.length, chosen, () => String(nextId.current++)));
      setItems((list) => [...list, ...added.items]);
    });
  const picker = useFilePicker({ accept: PDF_ACCEPT, multiple: true, onFiles: add });

  const merge = () =>
    act(async () => {
      const merged = orThrow(await mergePdfs(items));
      downloadFile(merged.bytes, PDF_MIME, MERGE_FILE);
      setNote(mergedNote(merged.pages));
    }, "合并失败");

  return (
    <ToolFrame>
      {picker.input}
      <ToolNote>{MERGE_INTRO}</ToolNote>
      <ToolButtonRow>
        <ToolSecondaryButton onClick={picker.open}>添加 PDF</ToolSecondaryButton>
        <BusyButton busy={busy} busyLabel="合并中…" disabled={items.length === 0} onClick={merge}>
          合并并下载
        </BusyButton>
      </ToolButtonRow>
      {items.length > 0 ? (
        <>
          <ol aria-label="PDF 列表" className="m-0 flex list-none flex-col gap-2 p-0">
            {items.map((item, i) => (
              <li key={item.id} className="flex items-center gap-2">
                <span className="min-w-0 flex-1 truncate text-vantu-t2">{mergeItemLine(i + 1, item)}</span>
                <ToolSecondaryButton onClick={() => setItems((list) => moveItem(list, i, -1))}>上移</ToolSecondaryButton>
                <ToolSecondaryButton onClick={() => setItems((list) => moveItem(list, i, 1))}>下移</ToolSecondaryButton>
                <ToolSecondaryButton onClick={() => setItems((list) => list.filter((x) => x !== item))}>删除</ToolSecondaryButton>
              </li>
            ))}
          </ol>
          <ToolNote>{mergeTotalLine(items)}</ToolNote>
        </>
      ) : null}
      <ErrorAndNote error={error} note={note} />
    </ToolFrame>
  );
}
