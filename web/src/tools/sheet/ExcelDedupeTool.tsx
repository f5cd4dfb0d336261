import { useState } from "react";
import { ToolButtonRow, ToolCheckbox, ToolError, ToolFrame, ToolNote, ToolPrimaryButton, useToolAction, type ToolProps } from "@/tools/kit";
import {
  DEDUPE_INTRO,
  dedupeRows,
  dedupeSummary,
  dedupeWorkbook,
  DEFAULT_DEDUPE_OPTIONS,
  groupLines,
  toggleKeyColumn,
  type DedupeResult,
} from "./excelDedupe";
import { CheckRow, columnItems, ExportXlsxButton, HeaderOption, loadSheetFile, PreviewTable, SheetPickButton, type LoadedSheet } from "./sheetScreen";
import { NEEDS_TABLE } from "./workbook";
import { orThrow } from "../result";

/** Rows that repeat on the key columns, listed in groups, and the table with each key once. */
export default function ExcelDedupeTool(_props: ToolProps) {
  const [loaded, setLoaded] = useState<LoadedSheet | null>(null);
  const [header, setHeader] = useState(true);
  const [ignoreCase, setIgnoreCase] = useState(DEFAULT_DEDUPE_OPTIONS.ignoreCase);
  const [ignoreSpace, setIgnoreSpace] = useState(DEFAULT_DEDUPE_OPTIONS.ignoreSpace);
  const [keys, setKeys] = useState<number[]>([0]);
  const [result, setResult] = useState<DedupeResult | null>(null);
  const { error, busy, run } = useToolAction();

  const load = (file: File) =>
    run(async () => {
      setLoaded(await loadSheetFile(file, header));
      setKeys([0]);
      setResult(null);
    }, "");

  const dedupe = () =>
    run(() => {
      if (!loaded) throw new Error(NEEDS_TABLE);
      const r = orThrow(dedupeRows(loaded.table, keys, { ignoreCase, ignoreSpace }));
      setResult(r);
    }, "");

  return (
    <ToolFrame>
      <ToolNote>{DEDUPE_INTRO}</ToolNote>
      <ToolButtonRow className="gap-4">
        <SheetPickButton name={loaded?.name} onFile={load} />
        <HeaderOption checked={header} onChange={setHeader} />
        <ToolCheckbox label="忽略大小写" checked={ignoreCase} onChange={setIgnoreCase} />
        <ToolCheckbox label="忽略空格" checked={ignoreSpace} onChange={setIgnoreSpace} />
      </ToolButtonRow>
      {loaded ? <CheckRow label="键列：" items={columnItems(loaded.table)} ticked={keys} onToggle={(c) => setKeys((k) => toggleKeyColumn(k, c))} /> : null}
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={dedupe}>
          查重去重
        </ToolPrimaryButton>
        <ExportXlsxButton book={result && loaded && (() => dedupeWorkbook(loaded.table, result))} busy={busy} run={run} />
      </ToolButtonRow>
      <ToolError message={error} />
      {result && loaded ? (
        <>
          <ToolNote>{dedupeSummary(result)}</ToolNote>
          {result.groups.length > 0 ? (
            <ul aria-label="重复组" className="m-0 flex list-none flex-col gap-1 p-0 text-vantu-t4">
              {groupLines(result).map((line, i) => (
                <li key={i} className="break-all">
                  {line}
                </li>
              ))}
            </ul>
          ) : null}
          <PreviewTable table={{ headers: loaded.table.headers, rows: result.unique }} />
        </>
      ) : null}
    </ToolFrame>
  );
}
