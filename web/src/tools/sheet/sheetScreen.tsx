// Pieces the spreadsheet tools' screens share: reading a chosen file into a table, the file
// button, column choices, the 20-row preview and the workbook download.
import { useId, type ReactNode } from "react";
import { downloadFile, FilePickButton, ToolCheckbox, ToolSecondaryButton, ToolSelect, ToolTable, useToolAction } from "@/tools/kit";
import { readWorkbookFile } from "./readWorkbook";
import {
  HEADER_OPTION,
  makeTable,
  PREVIEW_ROWS,
  WORKBOOK_ACCEPT,
  writeWorkbook,
  XLSX_MIME,
  type ParsedWorkbook,
  type Table,
  type WorkbookExport,
} from "./workbook";
import { orThrow } from "../result";

/** A file read into its sheets, with the table made from the chosen sheet. */
export type LoadedSheet = { name: string; book: ParsedWorkbook; sheet: number; table: Table };

/** The table of one sheet; a failure is thrown with its sentence for the tool's error line. */
export function sheetTable(book: ParsedWorkbook, sheet: number, header: boolean): Table {
  const made = orThrow(makeTable(book.sheets[sheet].grid, header));
  return made.table;
}

/** Size check, parse (in a worker) and the first sheet's table; throws the failing step's sentence. */
export async function loadSheetFile(file: File, header: boolean): Promise<LoadedSheet> {
  const book = orThrow(await readWorkbookFile(file));
  return { name: file.name, book, sheet: 0, table: sheetTable(book, 0, header) };
}

/** Writes the export's sheets as xlsx and downloads the file. */
export async function downloadWorkbook(book: WorkbookExport): Promise<void> {
  const written = orThrow(await writeWorkbook(book.sheets));
  downloadFile(written.bytes, XLSX_MIME, book.fileName);
}

/** The file button: its label until a file is loaded, then that file's name. */
export function SheetPickButton({ label = "选择表格", name, onFile }: { label?: string; name?: string; onFile: (file: File) => void }) {
  return <FilePickButton label={label} value={name ?? label} accept={WORKBOOK_ACCEPT} onFiles={([file]) => onFile(file)} />;
}

export function HeaderOption({ checked, onChange }: { checked: boolean; onChange: (on: boolean) => void }) {
  return <ToolCheckbox label={HEADER_OPTION} checked={checked} onChange={onChange} />;
}

/** A drop-down whose every option carries its own wording ("键列：名称"); the value is an index. */
export function IndexSelect({
  label,
  options,
  value,
  onChange,
}: {
  label: string;
  options: readonly string[];
  value: number;
  onChange: (index: number) => void;
}) {
  return (
    <ToolSelect
      aria-label={label}
      className="w-auto max-w-full"
      options={options.map((text, i) => ({ id: String(i), label: text }))}
      value={String(value)}
      onChange={(id) => onChange(Number(id))}
    />
  );
}

/** The sheets of a loaded file, for the tools that let the user pick one. */
export function SheetSelect({ loaded, onChange }: { loaded: LoadedSheet; onChange: (sheet: number) => void }) {
  return <IndexSelect label="工作表" options={loaded.book.sheets.map((s) => s.name)} value={loaded.sheet} onChange={onChange} />;
}

/** A labelled row of check boxes, one per item, ticked as `ticked` says. */
export function CheckRow<T>({
  label,
  items,
  ticked,
  onToggle,
}: {
  label: string;
  items: readonly { id: T; label: string }[];
  ticked: readonly T[];
  onToggle: (id: T) => void;
}) {
  const id = useId();
  return (
    <div role="group" aria-labelledby={id} className="flex flex-wrap items-center gap-x-3 gap-y-1">
      <span id={id} className="text-vantu-t2">
        {label}
      </span>
      {items.map((item, i) => (
        <ToolCheckbox key={i} label={item.label} checked={ticked.includes(item.id)} onChange={() => onToggle(item.id)} />
      ))}
    </div>
  );
}

/** The columns of a table as check box items (by index). */
export const columnItems = (table: Table) => table.headers.map((label, id) => ({ id, label }));

/** The headers and the first 20 rows of a result. */
export function PreviewTable({ table, label = "预览" }: { table: Table; label?: string }) {
  const rows = table.rows.slice(0, PREVIEW_ROWS).map((cells, i) => ({ key: String(i), cells }));
  return <ToolTable label={label} head={table.headers} rows={rows} className="max-h-80" />;
}

/** A small heading over one part of a result. */
export function ResultHeading({ children }: { children: ReactNode }) {
  return <h3 className="m-0 text-vantu-t2 font-medium">{children}</h3>;
}

type Run = ReturnType<typeof useToolAction>["run"];

/** "导出 xlsx": enabled once there is a result, whose workbook `book` makes. */
export function ExportXlsxButton({ book, busy, run }: { book: (() => WorkbookExport) | null; busy: boolean; run: Run }) {
  return (
    <ToolSecondaryButton disabled={!book || busy} onClick={() => book && run(() => downloadWorkbook(book()), "导出失败")}>
      导出 xlsx
    </ToolSecondaryButton>
  );
}
