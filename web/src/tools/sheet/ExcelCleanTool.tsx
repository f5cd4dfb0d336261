import { useState } from "react";
import { ToolButtonRow, ToolCheckbox, ToolError, ToolFrame, ToolNote, ToolPrimaryButton, useToolAction, type ToolProps } from "@/tools/kit";
import { CLEAN_INTRO, CLEAN_SWITCHES, cleanSummary, cleanTable, cleanWorkbook, DEFAULT_CLEAN, type CleanSwitches } from "./excelClean";
import { ExportXlsxButton, HeaderOption, loadSheetFile, PreviewTable, SheetPickButton, type LoadedSheet } from "./sheetScreen";
import { NEEDS_TABLE, type Table } from "./workbook";

/** Cells trimmed, spaces collapsed, widths unified and line breaks removed; empty rows and columns dropped. */
export default function ExcelCleanTool(_props: ToolProps) {
  const [loaded, setLoaded] = useState<LoadedSheet | null>(null);
  const [header, setHeader] = useState(true);
  const [switches, setSwitches] = useState<CleanSwitches>(DEFAULT_CLEAN);
  const [result, setResult] = useState<{ table: Table; changed: number } | null>(null);
  const { error, busy, run } = useToolAction();

  const load = (file: File) =>
    run(async () => {
      setLoaded(await loadSheetFile(file, header));
    }, "");

  const clean = () =>
    run(() => {
      if (!loaded) throw new Error(NEEDS_TABLE);
      setResult(cleanTable(loaded.table, switches));
    }, "");

  return (
    <ToolFrame>
      <ToolNote>{CLEAN_INTRO}</ToolNote>
      <ToolButtonRow className="gap-4">
        <SheetPickButton name={loaded?.name} onFile={load} />
        <HeaderOption checked={header} onChange={setHeader} />
      </ToolButtonRow>
      <ToolButtonRow className="gap-4">
        {CLEAN_SWITCHES.map((s) => (
          <ToolCheckbox key={s.id} label={s.label} checked={switches[s.id]} onChange={(on) => setSwitches((all) => ({ ...all, [s.id]: on }))} />
        ))}
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={clean}>
          清洗
        </ToolPrimaryButton>
        <ExportXlsxButton book={result && (() => cleanWorkbook(result.table))} busy={busy} run={run} />
      </ToolButtonRow>
      <ToolError message={error} />
      {result ? (
        <>
          <ToolNote>{cleanSummary(result)}</ToolNote>
          <PreviewTable table={result.table} />
        </>
      ) : null}
    </ToolFrame>
  );
}
