import { useState } from "react";
import {
  ToolButtonRow,
  ToolCheckbox,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolOptions,
  ToolPrimaryButton,
  ToolSecondaryButton,
  useFilePicker,
  useToolAction,
  type ToolProps,
} from "@/tools/kit";
import { MERGE_HEADER_MODES, MERGE_INTRO, mergeEntryText, mergeSummary, mergeTables, mergeWorkbook, readMergeFiles, type MergeEntry, type MergeHeaderMode } from "./excelMerge";
import { readWorkbookFile } from "./readWorkbook";
import { ExportXlsxButton, HeaderOption, PreviewTable } from "./sheetScreen";
import { WORKBOOK_ACCEPT, type Table } from "./workbook";
import { orThrow } from "../result";

/** Several tables stacked into one, columns matched by header name. */
export default function ExcelMergeTool(_props: ToolProps) {
  const [entries, setEntries] = useState<MergeEntry[]>([]);
  const [header, setHeader] = useState(true);
  const [mode, setMode] = useState<MergeHeaderMode>("union");
  const [dedupe, setDedupe] = useState(false);
  const [result, setResult] = useState<Table | null>(null);
  const { error, setError, busy, run } = useToolAction();

  const add = (files: File[]) =>
    run(async () => {
      const read = orThrow(await readMergeFiles(entries.length, files, header, readWorkbookFile));
      setEntries((list) => [...list, ...read.entries]);
    }, "");
  const picker = useFilePicker({ accept: WORKBOOK_ACCEPT, multiple: true, onFiles: add });

  const merge = () =>
    run(() => {
      const r = orThrow(mergeTables(
        entries.map((e) => e.table),
        mode,
        dedupe,
      ));
      setResult(r.table);
    }, "");

  return (
    <ToolFrame>
      {picker.input}
      <ToolNote>{MERGE_INTRO}</ToolNote>
      <ToolButtonRow>
        <ToolSecondaryButton disabled={busy} onClick={picker.open}>
          添加表格
        </ToolSecondaryButton>
        <ToolSecondaryButton
          onClick={() => {
            setEntries([]);
            setResult(null);
            setError("");
          }}
        >
          清空
        </ToolSecondaryButton>
      </ToolButtonRow>
      {entries.length > 0 ? (
        <ul aria-label="表格列表" className="m-0 flex list-none flex-col gap-1 p-0 text-vantu-t2">
          {entries.map((entry, i) => (
            <li key={i} className="flex items-center gap-2">
              <span className="min-w-0 truncate">{mergeEntryText(entry)}</span>
              <button type="button" className="vantu-btn vantu-btn-text" onClick={() => setEntries((list) => list.filter((_, j) => j !== i))}>
                删除
              </button>
            </li>
          ))}
        </ul>
      ) : null}
      <ToolButtonRow className="gap-4">
        <HeaderOption checked={header} onChange={setHeader} />
        <ToolOptions label="表头" options={MERGE_HEADER_MODES} value={mode} onChange={setMode} />
        <ToolCheckbox label="按整行去重" checked={dedupe} onChange={setDedupe} />
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={merge}>
          合并
        </ToolPrimaryButton>
        <ExportXlsxButton book={result && (() => mergeWorkbook(result))} busy={busy} run={run} />
      </ToolButtonRow>
      <ToolError message={error} />
      {result ? (
        <>
          <ToolNote>{mergeSummary(result)}</ToolNote>
          <PreviewTable table={result} />
        </>
      ) : null}
    </ToolFrame>
  );
}
