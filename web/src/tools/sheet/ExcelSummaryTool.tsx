import { useState } from "react";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote, ToolPrimaryButton, useToolAction, type ToolProps } from "@/tools/kit";
import { AGGREGATIONS, DEFAULT_AGGREGATIONS, defaultValueColumns, SUMMARY_INTRO, summarize, summaryWorkbook, type Aggregation } from "./excelSummary";
import { CheckRow, columnItems, ExportXlsxButton, HeaderOption, loadSheetFile, PreviewTable, SheetPickButton, type LoadedSheet } from "./sheetScreen";
import { NEEDS_TABLE, toggleTicked, type Table } from "./workbook";
import { orThrow } from "../result";

/** Rows grouped by some columns, with sums, counts, averages, maxima and minima of others. */
export default function ExcelSummaryTool(_props: ToolProps) {
  const [loaded, setLoaded] = useState<LoadedSheet | null>(null);
  const [header, setHeader] = useState(true);
  const [groupColumns, setGroupColumns] = useState<number[]>([0]);
  const [valueColumns, setValueColumns] = useState<number[]>([]);
  const [aggregations, setAggregations] = useState<Aggregation[]>(DEFAULT_AGGREGATIONS);
  const [result, setResult] = useState<Table | null>(null);
  const { error, busy, run } = useToolAction();

  const load = (file: File) =>
    run(async () => {
      const sheet = await loadSheetFile(file, header);
      setLoaded(sheet);
      setGroupColumns([0]);
      setValueColumns(defaultValueColumns(sheet.table));
      setResult(null);
    }, "");

  const summarise = () =>
    run(() => {
      if (!loaded) throw new Error(NEEDS_TABLE);
      const r = orThrow(summarize(loaded.table, groupColumns, valueColumns, aggregations));
      setResult(r.table);
    }, "");

  return (
    <ToolFrame>
      <ToolNote>{SUMMARY_INTRO}</ToolNote>
      <ToolButtonRow className="gap-4">
        <SheetPickButton name={loaded?.name} onFile={load} />
        <HeaderOption checked={header} onChange={setHeader} />
      </ToolButtonRow>
      {loaded ? (
        <>
          <CheckRow label="分组列：" items={columnItems(loaded.table)} ticked={groupColumns} onToggle={(c) => setGroupColumns((t) => toggleTicked(t, c))} />
          <CheckRow label="数值列：" items={columnItems(loaded.table)} ticked={valueColumns} onToggle={(c) => setValueColumns((t) => toggleTicked(t, c))} />
        </>
      ) : null}
      <CheckRow label="聚合：" items={AGGREGATIONS} ticked={aggregations} onToggle={(a) => setAggregations((t) => toggleTicked(t, a))} />
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={summarise}>
          汇总
        </ToolPrimaryButton>
        <ExportXlsxButton book={result && (() => summaryWorkbook(result))} busy={busy} run={run} />
      </ToolButtonRow>
      <ToolError message={error} />
      {result ? <PreviewTable table={result} /> : null}
    </ToolFrame>
  );
}
