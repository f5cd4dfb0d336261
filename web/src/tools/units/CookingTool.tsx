// 烹饪单位换算: kitchen volume and weight units.
import { DecimalField, SelectField, ToolCopyResult, ToolError, ToolFrame, ToolNote, type ToolProps } from "@/tools/kit";
import { COOKING_DEFAULTS, COOKING_NOTE, COOKING_UNITS, cookingConvert } from "./cooking";
import { SampleButton, useSampleInputs } from "./sampleInputs";

export default function CookingTool(_props: ToolProps) {
  const { value, setValue, unit, setUnit, copier, restore } = useSampleInputs(COOKING_DEFAULTS);
  const result = cookingConvert(value, unit);
  return (
    <ToolFrame className="max-w-2xl">
      <ToolNote>{COOKING_NOTE}</ToolNote>
      <DecimalField label="数值" value={value} onChange={setValue} />
      <SelectField label="单位" options={COOKING_UNITS} value={unit} onChange={setUnit} />
      {result.ok ? (
        <ToolCopyResult text={result.summaryText} copyText={result.summaryText} copyLabel="复制结果" copier={copier} />
      ) : (
        <ToolError message={result.error} />
      )}
      <SampleButton onClick={restore} />
    </ToolFrame>
  );
}
