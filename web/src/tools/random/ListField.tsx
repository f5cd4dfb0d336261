import { useId } from "react";
import { ToolTextArea } from "@/tools/kit";
import { parseList } from "./secure";

/** The list box of the draw and shuffle tools, its label counting the parsed items live. */
export function ListField({ label, unit, value, onChange }: { label: string; unit: string; value: string; onChange: (text: string) => void }) {
  const id = useId();
  return (
    <div className="flex flex-col gap-1">
      <label htmlFor={id} className="text-vantu-t2">
        {label}
        {parseList(value).length}
        {unit}
      </label>
      <ToolTextArea id={id} value={value} onChange={(e) => onChange(e.target.value)} />
    </div>
  );
}
