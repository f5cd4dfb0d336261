import { useState } from "react";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote, ToolOptions, ToolPrimaryButton, useToolAction, type ToolProps } from "@/tools/kit";
import { MASK_INTRO, MASK_TYPES, maskTable, maskWorkbook, type MaskType } from "./excelMask";
import { CheckRow, columnItems, ExportXlsxButton, HeaderOption, loadSheetFile, PreviewTable, SheetPickButton, type LoadedSheet } from "./sheetScreen";
import { NEEDS_TABLE, toggleTicked, type Table } from "./workbook";
import { orThrow } from "../result";

/** Names, phone numbers, e-mail addresses, ID numbers or addresses masked in the chosen columns. */
export default function ExcelMaskTool(_props: ToolProps) {
  const [loaded, setLoaded] = useState<LoadedSheet | null>(null);
  const [header, setHeader] = useState(true);
  const [columns, setColumns] = useState<number[]>([0]);
  const [type, setType] = useState<MaskType>("name");
  const [result, setResult] = useState<Table | null>(null);
  const { error, busy, run } = useToolAction();

  const load = (file: File) =>
    run(async () => {
      setLoaded(await loadSheetFile(file, header));
      setColumns([0]);
      setResult(null);
    }, "");

  const mask = () =>
    run(() => {
      if (!loaded) throw new Error(NEEDS_TABLE);
      const r = orThrow(maskTable(loaded.table, columns, type));
      setResult(r.table);
    }, "");

  return (
    <ToolFrame>
      <ToolNote>{MASK_INTRO}</ToolNote>
      <ToolButtonRow className="gap-4">
        <SheetPickButton name={loaded?.name} onFile={load} />
        <HeaderOption checked={header} onChange={setHeader} />
      </ToolButtonRow>
      {loaded ? <CheckRow label="脱敏列：" items={columnItems(loaded.table)} ticked={columns} onToggle={(c) => setColumns((t) => toggleTicked(t, c))} /> : null}
      <ToolButtonRow>
        <span className="text-vantu-t2">类型：</span>
        <ToolOptions label="类型" options={MASK_TYPES} value={type} onChange={setType} />
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={mask}>
          脱敏
        </ToolPrimaryButton>
        <ExportXlsxButton book={result && (() => maskWorkbook(result))} busy={busy} run={run} />
      </ToolButtonRow>
      <ToolError message={error} />
      {result ? <PreviewTable table={result} /> : null}
    </ToolFrame>
  );
}
