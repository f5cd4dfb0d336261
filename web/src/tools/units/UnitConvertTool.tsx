// 单位换算: one value between two units of a family.
import { useState } from "react";
import { ToolFrame, ToolNote, ToolOptions, ToolResultBox, ToolSecondaryButton, ToolSelect, type ToolProps } from "@/tools/kit";
import {
  chooseFamily,
  DEFAULT_FAMILY,
  DEFAULT_VALUE,
  swapUnits,
  UNIT_FAMILIES,
  unitConvertText,
  unitFamily,
  type UnitConvertInputs,
} from "./unitConvert";

const FAMILY_OPTIONS = UNIT_FAMILIES.map((f) => ({ id: f.id, label: f.label }));

function initialInputs(): UnitConvertInputs {
  return chooseFamily({ family: DEFAULT_FAMILY, value: DEFAULT_VALUE, from: "", to: "" }, DEFAULT_FAMILY);
}

export default function UnitConvertTool(_props: ToolProps) {
  const [inputs, setInputs] = useState(initialInputs);
  const family = unitFamily(inputs.family);
  const units = family?.units ?? [];
  return (
    <ToolFrame className="max-w-2xl">
      <ToolOptions label="类别" options={FAMILY_OPTIONS} value={inputs.family} onChange={(id) => setInputs((s) => chooseFamily(s, id))} />
      {family?.hint ? <ToolNote>{family.hint}</ToolNote> : null}
      <div className="grid grid-cols-2 gap-2">
        <input
          aria-label="数值"
          className="vantu-field font-mono"
          inputMode="decimal"
          value={inputs.value}
          onChange={(event) => setInputs((s) => ({ ...s, value: event.target.value }))}
        />
        <ToolSelect aria-label="从" options={units} value={inputs.from} onChange={(from) => setInputs((s) => ({ ...s, from }))} />
        <ToolResultBox label="结果">{unitConvertText(inputs)}</ToolResultBox>
        <ToolSelect aria-label="到" options={units} value={inputs.to} onChange={(to) => setInputs((s) => ({ ...s, to }))} />
      </div>
      <div>
        <ToolSecondaryButton onClick={() => setInputs(swapUnits)}>交换单位</ToolSecondaryButton>
      </div>
    </ToolFrame>
  );
}
