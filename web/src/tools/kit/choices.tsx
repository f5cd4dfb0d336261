import { useId, type InputHTMLAttributes, type ReactNode } from "react";

type CheckboxProps = Omit<InputHTMLAttributes<HTMLInputElement>, "type" | "checked" | "onChange"> & {
  label: ReactNode;
  checked: boolean;
  onChange: (checked: boolean) => void;
};

/** An option that is on or off: a checkbox with its label to the right. */
export function ToolCheckbox({ label, checked, onChange, disabled, className = "", ...rest }: CheckboxProps) {
  return (
    <label className={`inline-flex items-center gap-1.5 text-vantu-t2 text-vantu-memo-ink ${disabled ? "opacity-50" : ""} ${className}`}>
      <input
        type="checkbox"
        className="accent-[var(--vantu-primary)]"
        checked={checked}
        disabled={disabled}
        onChange={(event) => onChange(event.target.checked)}
        {...rest}
      />
      {label}
    </label>
  );
}

/**
 * Several on-off options of one options record, side by side; a change answers the whole record
 * with that one option switched.
 */
export function ToolCheckboxes<T extends { [key in K]: boolean }, K extends keyof T & string>({
  options,
  values,
  onChange,
}: {
  options: readonly { key: K; label: string }[];
  values: T;
  onChange: (values: T) => void;
}) {
  return (
    <div className="flex flex-wrap gap-x-4 gap-y-1">
      {options.map(({ key, label }) => (
        <ToolCheckbox key={key} label={label} checked={values[key]} onChange={(on) => onChange({ ...values, [key]: on })} />
      ))}
    </div>
  );
}

/** A labelled range slider over whole numbers; the label shows whatever the tool puts in it. */
export function ToolSlider({
  label,
  min,
  max,
  value,
  onChange,
}: {
  label: ReactNode;
  min: number;
  max: number;
  value: number;
  onChange: (value: number) => void;
}) {
  const id = useId();
  return (
    <div className="flex items-center gap-3">
      <label htmlFor={id} className="shrink-0 text-vantu-t2 text-vantu-memo-ink">
        {label}
      </label>
      <input
        id={id}
        type="range"
        className="min-w-0 flex-1 accent-[var(--vantu-primary)]"
        min={min}
        max={max}
        step={1}
        value={value}
        onChange={(event) => onChange(Number(event.target.value))}
      />
    </div>
  );
}
