import { useId, type ReactNode } from "react";
import { LabelAbove } from "@/tools/kit/fields";

/** A range input under a label that shows the current value (the caller writes it into the label). */
export function SliderField({
  label,
  value,
  onChange,
  min,
  max,
  step = 1,
  disabled,
}: {
  label: ReactNode;
  value: number;
  onChange: (value: number) => void;
  min: number;
  max: number;
  step?: number;
  disabled?: boolean;
}) {
  const id = useId();
  return (
    <LabelAbove id={id} label={label}>
      <input
        id={id}
        type="range"
        className="w-full accent-[var(--vantu-primary)]"
        min={min}
        max={max}
        step={step}
        value={value}
        disabled={disabled}
        onChange={(event) => onChange(Number(event.target.value))}
      />
    </LabelAbove>
  );
}
