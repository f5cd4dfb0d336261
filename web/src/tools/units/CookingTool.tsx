// 烹饪单位换算: kitchen volume and weight units.
import { useState } from "react";
import {
  DecimalField,
  SelectField,
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { COOKING_DEFAULTS, COOKING_NOTE, COOKING_UNITS, cookingConvert } from "./cooking";

export default function CookingTool(_props: ToolProps) {
  const [value, setValue] = useState(COOKING_DEFAULTS.value);
  const [unit, setUnit] = useState(COOKING_DEFAULTS.unit);
  const { status, copy, clear } = useCopyStatus();
  const result = cookingConvert(value, unit);
  return (
    <ToolFrame className="max-w-2xl">
      <ToolNote>{COOKING_NOTE}</ToolNote>
      <DecimalField label="数值" value={value} onChange={setValue} />
      <SelectField label="单位" options={COOKING_UNITS} value={unit} onChange={setUnit} />
      {result.ok ? (
        <ToolResultBox label="结果">{result.summaryText}</ToolResultBox>
      ) : (
        <ToolError message={result.error} />
      )}
      <ToolButtonRow>
        {result.ok ? <ToolPrimaryButton onClick={() => copy(result.summaryText)}>复制结果</ToolPrimaryButton> : null}
        <ToolSecondaryButton
          onClick={() => {
            setValue(COOKING_DEFAULTS.value);
            setUnit(COOKING_DEFAULTS.unit);
            clear();
          }}
        >
          示例
        </ToolSecondaryButton>
      </ToolButtonRow>
      <ToolCopyStatus status={status} />
    </ToolFrame>
  );
}
