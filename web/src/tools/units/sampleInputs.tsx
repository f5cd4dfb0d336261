// The value and unit of a converter that offers "示例": the button puts the sample back and
// clears the copy note.
import { useState } from "react";
import { ToolSecondaryButton, useCopyStatus } from "@/tools/kit";

export function useSampleInputs<U extends string>(sample: { value: string; unit: U }) {
  const [value, setValue] = useState(sample.value);
  const [unit, setUnit] = useState<U>(sample.unit);
  const copier = useCopyStatus();
  const restore = () => {
    setValue(sample.value);
    setUnit(sample.unit);
    copier.clear();
  };
  return { value, setValue, unit, setUnit, copier, restore };
}

export function SampleButton({ onClick }: { onClick: () => void }) {
  return (
    <ToolSecondaryButton className="self-start" onClick={onClick}>
      示例
    </ToolSecondaryButton>
  );
}
