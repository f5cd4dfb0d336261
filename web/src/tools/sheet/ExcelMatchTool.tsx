import { useState } from "react";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote, ToolPrimaryButton, useToolAction, type ToolProps } from "@/tools/kit";
import { defaultBroughtColumns, MATCH_INTRO, matchSummary, matchTables, matchWorkbook, previewNote, type MatchResult } from "./excelMatch";
import { CheckRow, columnItems, ExportXlsxButton, HeaderOption, IndexSelect, loadSheetFile, PreviewTable, SheetPickButton, type LoadedSheet } from "./sheetScreen";
import { toggleTicked } from "./workbook";
import { orThrow } from "../result";

/** Brings columns of a lookup table back into the main table by a key column, as VLOOKUP does. */
export default function ExcelMatchTool(_props: ToolProps) {
  const [main, setMain] = useState<LoadedSheet | null>(null);
  const [lookup, setLookup] = useState<LoadedSheet | null>(null);
  const [header, setHeader] = useState(true);
  const [mainKey, setMainKey] = useState(0);
  const [lookupKey, setLookupKey] = useState(0);
  const [brought, setBrought] = useState<number[]>([]);
  const [result, setResult] = useState<MatchResult | null>(null);
  const { error, busy, run } = useToolAction();

  const loadMain = (file: File) =>
    run(async () => {
      setMain(await loadSheetFile(file, header));
      setMainKey(0);
    }, "");
  const loadLookup = (file: File) =>
    run(async () => {
      const loaded = await loadSheetFile(file, header);
      setLookup(loaded);
      setLookupKey(0);
      setBrought(defaultBroughtColumns(loaded.table));
    }, "");

  const match = () =>
    run(() => {
      const r = orThrow(matchTables(main?.table, mainKey, lookup?.table, lookupKey, brought));
      setResult(r);
    }, "");

  const note = result ? previewNote(result.table.rows.length) : undefined;
  return (
    <ToolFrame>
      <ToolNote>{MATCH_INTRO}</ToolNote>
      <ToolButtonRow>
        <SheetPickButton label="主表：选择" name={main ? `主表：${main.name}` : undefined} onFile={loadMain} />
        <SheetPickButton label="查找表：选择" name={lookup ? `查找表：${lookup.name}` : undefined} onFile={loadLookup} />
        <HeaderOption checked={header} onChange={setHeader} />
      </ToolButtonRow>
      {main && lookup ? (
        <>
          <ToolButtonRow>
            <IndexSelect label="主表键" options={main.table.headers.map((h) => `主表键：${h}`)} value={mainKey} onChange={setMainKey} />
            <IndexSelect label="查找键" options={lookup.table.headers.map((h) => `查找键：${h}`)} value={lookupKey} onChange={setLookupKey} />
          </ToolButtonRow>
          <CheckRow label="带回列：" items={columnItems(lookup.table)} ticked={brought} onToggle={(c) => setBrought((t) => toggleTicked(t, c))} />
        </>
      ) : null}
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={match}>
          匹配补全
        </ToolPrimaryButton>
        <ExportXlsxButton book={result && (() => matchWorkbook(result))} busy={busy} run={run} />
      </ToolButtonRow>
      <ToolError message={error} />
      {result ? (
        <>
          <ToolNote>{matchSummary(result)}</ToolNote>
          <PreviewTable table={result.table} />
          {note ? <ToolNote>{note}</ToolNote> : null}
        </>
      ) : null}
    </ToolFrame>
  );
}
