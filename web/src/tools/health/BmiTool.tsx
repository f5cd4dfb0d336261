// BMI and its Chinese adult category.
import { useState } from "react";
import { NumberField, ToolFrame, ToolResultBox, type ToolProps } from "@/tools/kit";
import { BMI_DEFAULTS, BMI_LABELS, bmiCategory } from "./bmi";

export default function BmiTool(_props: ToolProps) {
  const [height, setHeight] = useState(BMI_DEFAULTS.heightCm);
  const [weight, setWeight] = useState(BMI_DEFAULTS.weightKg);
  return (
    <ToolFrame className="max-w-2xl">
      <NumberField label={BMI_LABELS.heightCm} value={height} onChange={setHeight} />
      <NumberField label={BMI_LABELS.weightKg} value={weight} onChange={setWeight} />
      <ToolResultBox label="结果">{bmiCategory(height, weight).line}</ToolResultBox>
    </ToolFrame>
  );
}
