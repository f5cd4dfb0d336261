import { useState } from "react";
import { ToolButtonRow, ToolCheckbox, ToolError, ToolFrame, ToolNote, ToolPrimaryButton, useToolAction, type ToolProps } from "@/tools/kit";
import {
  COMPARE_INTRO,
  compareLists,
  compareSummary,
  compareWorkbook,
  DEFAULT_COMPARE_OPTIONS,
  keyColumnLabel,
  type CompareResult,
} from "./excelCompare";
import {
  ExportXlsxButton,
  HeaderOption,
  IndexSelect,
  loadSheetFile,
  PreviewTable,
  ResultHeading,
  SheetPickButton,
  SheetSelect,
  sheetTable,
  type LoadedSheet,
} from "./sheetScreen";
import { orThrow } from "../result";

type Side = LoadedSheet & { key: number };

function SideSlot({
  title,
  side,
  onFile,
  onSheet,
  onKey,
}: {
  title: string;
  side: Side | null;
  onFile: (file: File) => void;
  onSheet: (sheet: number) => void;
  onKey: (key: number) => void;
}) {
  return (
    <ToolButtonRow>
      <span className="text-vantu-t2">{title}</span>
      <SheetPickButton label="选择文件" name={side?.name} onFile={onFile} />
      {side ? (
        <>
          <SheetSelect loaded={side} onChange={onSheet} />
          <IndexSelect label={`${title}键列`} options={side.table.headers.map(keyColumnLabel)} value={side.key} onChange={onKey} />
        </>
      ) : null}
    </ToolButtonRow>
  );
}

const valueTable = (values: string[]) => ({ headers: ["值"], rows: values.map((v) => [v]) });

/** Two lists compared on a key column each: the keys in both, only in A and only in B. */
export default function ExcelCompareTool(_props: ToolProps) {
  const [sides, setSides] = useState<{ a: Side | null; b: Side | null }>({ a: null, b: null });
  const [header, setHeader] = useState(true);
  const [ignoreCase, setIgnoreCase] = useState(DEFAULT_COMPARE_OPTIONS.ignoreCase);
  const [trim, setTrim] = useState(DEFAULT_COMPARE_OPTIONS.trim);
  const [result, setResult] = useState<CompareResult | null>(null);
  const { error, busy, run } = useToolAction();

  const setSide = (which: "a" | "b", side: Side) => setSides((s) => ({ ...s, [which]: side }));
  const load = (which: "a" | "b") => (file: File) =>
    run(async () => {
      const loaded = await loadSheetFile(file, header);
      setSide(which, { ...loaded, key: 0 });
      setResult(null);
    }, "");
  const chooseSheet = (which: "a" | "b") => (sheet: number) =>
    run(() => {
      const side = sides[which]!;
      setSide(which, { ...side, sheet, table: sheetTable(side.book, sheet, header), key: 0 });
    }, "");
  const chooseKey = (which: "a" | "b") => (key: number) => setSides((s) => ({ ...s, [which]: { ...s[which]!, key } }));

  const compare = () =>
    run(() => {
      const { a, b } = sides;
      const r = orThrow(compareLists(a?.table, a?.key ?? 0, b?.table, b?.key ?? 0, { ignoreCase, trim }));
      setResult(r);
    }, "");

  return (
    <ToolFrame>
      <ToolNote>{COMPARE_INTRO}</ToolNote>
      <SideSlot title="文件 A" side={sides.a} onFile={load("a")} onSheet={chooseSheet("a")} onKey={chooseKey("a")} />
      <SideSlot title="文件 B" side={sides.b} onFile={load("b")} onSheet={chooseSheet("b")} onKey={chooseKey("b")} />
      <ToolButtonRow className="gap-4">
        <HeaderOption checked={header} onChange={setHeader} />
        <ToolCheckbox label="忽略大小写" checked={ignoreCase} onChange={setIgnoreCase} />
        <ToolCheckbox label="忽略首尾空格" checked={trim} onChange={setTrim} />
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={compare}>
          开始比对
        </ToolPrimaryButton>
        <ExportXlsxButton book={result && (() => compareWorkbook(result))} busy={busy} run={run} />
      </ToolButtonRow>
      <ToolError message={error} />
      {result ? (
        <>
          <ToolNote>{compareSummary(result)}</ToolNote>
          {(
            [
              ["交集", result.both],
              ["仅 A", result.onlyA],
              ["仅 B", result.onlyB],
            ] as const
          ).map(([title, values]) => (
            <section key={title} className="flex flex-col gap-1">
              <ResultHeading>{title}</ResultHeading>
              <PreviewTable label={title} table={valueTable(values)} />
            </section>
          ))}
        </>
      ) : null}
    </ToolFrame>
  );
}
