import type { ReactNode } from "react";

export type ToolTableRow = { key: string; cells: ReactNode[]; tone?: "error" };

/** A compact result table: a header row and one row per entry; an "error" row in the error colour. */
export function ToolTable({ label, head, rows, className = "" }: { label: string; head: string[]; rows: ToolTableRow[]; className?: string }) {
  return (
    <div className={`overflow-auto rounded-vantu-md border border-[var(--vantu-memo-border)] ${className}`}>
      <table aria-label={label} className="w-full border-collapse text-left text-vantu-t4">
        <thead className="bg-[var(--vantu-memo-input-bg)] text-vantu-memo-ink-muted">
          <tr>
            {head.map((title, i) => (
              <th key={i} scope="col" className="px-2 py-1 font-medium whitespace-nowrap">
                {title}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={row.key} className={`border-t border-[var(--vantu-memo-border)] ${row.tone === "error" ? "text-vantu-error" : ""}`}>
              {row.cells.map((cell, i) => (
                <td key={i} className="px-2 py-1 align-top break-all select-text">
                  {cell}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
