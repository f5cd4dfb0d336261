// 数据存储换算: one size in every decimal, binary and bit unit.
import { useState } from "react";
import {
  DecimalField,
  SelectField,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolOptions,
  ToolSecondaryButton,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import {
  DATA_SIZE_DEFAULTS,
  DATA_SIZE_NOTE,
  DATA_SIZE_TITLES,
  dataSizeRows,
  SIZE_BASES,
  unitsOfBase,
  type SizeBase,
  type SizeRow,
} from "./dataSize";

function SizeList({ title, rows, copy }: { title: string; rows: SizeRow[]; copy: (text: string) => void }) {
  return (
    <section aria-label={title} className="flex flex-col gap-1">
      <h3 className="m-0 text-vantu-t4 font-semibold text-vantu-memo-ink-muted">{title}</h3>
      {rows.map((row) => (
        <div key={row.unit} className="flex items-center justify-between gap-2">
          <span className="font-mono text-vantu-t2 select-text">{`${row.text} ${row.unit}`}</span>
          <ToolSecondaryButton aria-label={`复制 ${row.unit}`} onClick={() => copy(row.text)}>
            复制
          </ToolSecondaryButton>
        </div>
      ))}
    </section>
  );
}

export default function DataSizeTool(_props: ToolProps) {
  const [base, setBase] = useState<SizeBase>(DATA_SIZE_DEFAULTS.base);
  const [value, setValue] = useState(DATA_SIZE_DEFAULTS.value);
  const [unit, setUnit] = useState(DATA_SIZE_DEFAULTS.unit);
  const { status, copy, clear } = useCopyStatus();
  const result = dataSizeRows(value, unit, base);
  const unitOptions = unitsOfBase(base).map((u) => ({ id: u.id, label: u.id }));
  return (
    <ToolFrame className="max-w-2xl">
      <ToolOptions
        label="口径"
        options={SIZE_BASES}
        value={base}
        onChange={(next) => {
          setBase(next);
          setUnit(SIZE_BASES.find((b) => b.id === next)?.defaultUnit ?? DATA_SIZE_DEFAULTS.unit);
          clear();
        }}
      />
      <DecimalField label="数值" value={value} onChange={setValue} />
      <SelectField label="单位" options={unitOptions} value={unit} onChange={setUnit} />
      {result.ok ? (
        <>
          <ToolNote>{result.caliber}</ToolNote>
          <ToolError message={result.warning} />
          <div className="grid grid-cols-1 gap-3 sm:grid-cols-3">
            <SizeList title={DATA_SIZE_TITLES.si} rows={result.si} copy={copy} />
            <SizeList title={DATA_SIZE_TITLES.iec} rows={result.iec} copy={copy} />
            <SizeList title={DATA_SIZE_TITLES.bit} rows={result.bit} copy={copy} />
          </div>
          <ToolCopyStatus status={status} />
        </>
      ) : (
        <ToolError message={result.error} />
      )}
      <ToolNote>{DATA_SIZE_NOTE}</ToolNote>
    </ToolFrame>
  );
}
