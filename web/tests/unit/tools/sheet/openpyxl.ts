// Workbooks made and read back by Python's openpyxl (Debian's python3-openpyxl), a reader
// independent of the spreadsheet library the tools use.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

/** A cell to write: text, a number, or a date (with a time when it has one) as "YYYY-MM-DD[ HH:MM:SS]". */
export type CellIn = string | number | { date: string };
export type SheetIn = { name: string; rows: CellIn[][] };

const PYTHON = "/usr/bin/python3";

const WRITE = `
import json, sys, datetime, openpyxl
spec = json.load(sys.stdin)
book = openpyxl.Workbook()
book.remove(book.active)
for sheet in spec["sheets"]:
    ws = book.create_sheet(sheet["name"])
    for row in sheet["rows"]:
        cells = []
        for cell in row:
            if isinstance(cell, dict):
                text = cell["date"]
                cells.append(datetime.datetime.fromisoformat(text) if " " in text else datetime.date.fromisoformat(text))
            else:
                cells.append(cell)
        ws.append(cells)
book.save(spec["path"])
`;

const READ = `
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in book.worksheets:
    rows = [["" if v is None else str(v) for v in row] for row in ws.iter_rows(values_only=True)]
    out.append({"name": ws.title, "rows": rows})
print(json.dumps(out, ensure_ascii=False))
`;

function inTempDir<T>(use: (dir: string) => T): T {
  const dir = mkdtempSync(join(tmpdir(), "vantu-xlsx-"));
  try {
    return use(dir);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** The xlsx bytes openpyxl writes for the sheets. */
export function openpyxlWorkbook(sheets: SheetIn[]): Uint8Array {
  return inTempDir((dir) => {
    const path = join(dir, "book.xlsx");
    execFileSync(PYTHON, ["-c", WRITE], { input: JSON.stringify({ path, sheets }) });
    return new Uint8Array(readFileSync(path));
  });
}

/** Every sheet of an xlsx file as openpyxl reads it: its name and rows of cell texts. */
export function openpyxlRead(bytes: Uint8Array): { name: string; rows: string[][] }[] {
  return inTempDir((dir) => {
    const path = join(dir, "book.xlsx");
    writeFileSync(path, bytes);
    return JSON.parse(execFileSync(PYTHON, ["-c", READ, path], { encoding: "utf8" }));
  });
}
