import { fail, type Outcome } from "../result";
import { inRange, type Table, type WorkbookExport } from "./workbook";

export const MASK_INTRO = "仅在本机处理，不上传";
export type MaskType = "name" | "phone" | "email" | "idcard" | "address";
export const MASK_TYPES: { id: MaskType; label: string }[] = [
  { id: "name", label: "姓名" },
  { id: "phone", label: "手机" },
  { id: "email", label: "邮箱" },
  { id: "idcard", label: "身份证" },
  { id: "address", label: "地址" },
];

const stars = (n: number) => "*".repeat(Math.max(0, n));

/** One cell masked by type; lengths count UTF-16 units. */
export function maskCell(cell: string, type: MaskType): string {
  const t = cell.trim();
  if (t === "") return "";
  switch (type) {
    case "name":
      return t.length === 1 ? "*" : t[0] + stars(t.length - 1);
    case "phone": {
      const digits = t.replace(/\D/g, "");
      if (digits.length < 7) return stars(t.length - 1) + t[t.length - 1];
      return `${digits.slice(0, 3)}****${digits.slice(-4)}`;
    }
    case "email": {
      const at = t.indexOf("@");
      return at <= 0 ? "***" : `${t[0]}***${t.slice(at)}`;
    }
    case "idcard": {
      const id = t.replace(/\s/g, "");
      if (id.length < 8) return stars(id.length);
      return id.slice(0, 6) + stars(id.length - 10) + id.slice(-4);
    }
    case "address":
      return t.length <= 6 ? `${t.slice(0, 2)}***` : `${t.slice(0, 6)}***`;
  }
}

export function maskTable(table: Table, columns: readonly number[], type: MaskType): Outcome<{ table: Table }> {
  if (columns.length === 0) return fail("请至少选择一列脱敏");
  if (!columns.every((c) => inRange(table, c))) return fail("脱敏列无效");
  const chosen = new Set(columns);
  const rows = table.rows.map((row) => row.map((cell, c) => (chosen.has(c) ? maskCell(cell, type) : cell)));
  return { ok: true, table: { headers: table.headers, rows } };
}

export function maskWorkbook(t: Table): WorkbookExport {
  return { fileName: "数据脱敏.xlsx", sheets: [{ name: "脱敏后", ...t }] };
}
