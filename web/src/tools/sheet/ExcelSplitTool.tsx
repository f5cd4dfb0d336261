import { useState } from "react";
import { downloadFile, ToolButtonRow, ToolError, ToolFrame, ToolNote, ToolOptions, ToolPrimaryButton, ToolSecondaryButton, useToolAction, type ToolProps } from "@/tools/kit";
import { groupLine, SPLIT_INTRO, SPLIT_OUTPUTS, splitColumnLabel, splitExport, splitGroups, type SplitGroup, type SplitOutput } from "./excelSplit";
import { NEEDS_TABLE } from "./workbook";
import { HeaderOption, IndexSelect, loadSheetFile, SheetPickButton, SheetSelect, sheetTable, type LoadedSheet } from "./sheetScreen";
import { orThrow } from "../result";

/** One table split by the values of a column, into sheets of one workbook or workbooks in a ZIP. */
export default function ExcelSplitTool(_props: ToolProps) {
  const [loaded, setLoaded] = useState<LoadedSheet | null>(null);
  const [header, setHeader] = useState(true);
  const [column, setColumn] = useState(0);
  const [output, setOutput] = useState<SplitOutput>("sheets");
  const [groups, setGroups] = useState<SplitGroup[]>([]);
  const { error, busy, run } = useToolAction();

  const load = (file: File) =>
    run(async () => {
      setLoaded(await loadSheetFile(file, header));
      setColumn(0);
      setGroups([]);
    }, "");
  const chooseSheet = (sheet: number) =>
    run(() => {
      if (!loaded) return;
      setLoaded({ ...loaded, sheet, table: sheetTable(loaded.book, sheet, header) });
      setColumn(0);
      setGroups([]);
    }, "");

  const split = () =>
    run(() => {
      if (!loaded) throw new Error(NEEDS_TABLE);
      const r = orThrow(splitGroups(loaded.table, column));
      setGroups(r.groups);
    }, "");

  const exportGroups = () =>
    run(async () => {
      if (!loaded) return;
      const file = orThrow(await splitExport(loaded.table, groups, output));
      downloadFile(file.bytes, file.mime, file.fileName);
    }, "导出失败");

  return (
    <ToolFrame>
      <ToolNote>{SPLIT_INTRO}</ToolNote>
      <ToolButtonRow>
        <SheetPickButton name={loaded?.name} onFile={load} />
        <HeaderOption checked={header} onChange={setHeader} />
      </ToolButtonRow>
      {loaded ? (
        <ToolButtonRow>
          <SheetSelect loaded={loaded} onChange={chooseSheet} />
          <IndexSelect label="拆分列" options={loaded.table.headers.map(splitColumnLabel)} value={column} onChange={setColumn} />
          <ToolOptions label="输出" options={SPLIT_OUTPUTS} value={output} onChange={setOutput} />
        </ToolButtonRow>
      ) : null}
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={split}>
          拆分
        </ToolPrimaryButton>
        <ToolSecondaryButton disabled={busy || groups.length === 0} onClick={exportGroups}>
          导出
        </ToolSecondaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
      {groups.length > 0 ? (
        <ul aria-label="分组" className="m-0 flex list-none flex-col gap-1 p-0 text-vantu-t2">
          {groups.map((g, i) => (
            <li key={i}>{groupLine(g)}</li>
          ))}
        </ul>
      ) : null}
    </ToolFrame>
  );
}
