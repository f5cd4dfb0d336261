// 个税计算: cumulative monthly withholding on wages.
import { useState } from "react";
import { NumberField, ToolFrame, ToolNote, ToolResultBox, type ToolProps } from "@/tools/kit";
import {
  INCOME_TAX_LABELS,
  INCOME_TAX_NOTE,
  incomeTaxDefaults,
  incomeTaxLines,
  incomeTaxWithholding,
  type IncomeTaxInput,
} from "./incomeTax";

const FIELDS = Object.keys(INCOME_TAX_LABELS) as (keyof IncomeTaxInput)[];

export default function IncomeTaxTool(_props: ToolProps) {
  const [input, setInput] = useState(() => incomeTaxDefaults());
  return (
    <ToolFrame className="max-w-2xl">
      {FIELDS.map((key) => (
        <NumberField
          key={key}
          label={INCOME_TAX_LABELS[key]}
          value={input[key]}
          onChange={(value) => setInput((s) => ({ ...s, [key]: value }))}
        />
      ))}
      <ToolResultBox label="结果">{incomeTaxLines(incomeTaxWithholding(input)).join("\n")}</ToolResultBox>
      <ToolNote>{INCOME_TAX_NOTE}</ToolNote>
    </ToolFrame>
  );
}
