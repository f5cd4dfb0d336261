import { useId, type InputHTMLAttributes, type ReactNode, type SelectHTMLAttributes } from "react";
import { ToolOptionButton } from "@/tools/kit/buttons";

/**
 * One choice among a few (a mode, a direction, a standard): a labelled group of option pills,
 * the chosen one on the primary fill.
 */
export function ToolOptions<T extends string>({
  label,
  options,
  value,
  onChange,
}: {
  label: string;
  options: readonly { id: T; label: string }[];
  value: T;
  onChange: (id: T) => void;
}) {
  return (
    <div role="group" aria-label={label} className="flex flex-wrap items-center gap-2">
      {options.map((option) => (
        <ToolOptionButton key={option.id} selected={option.id === value} onClick={() => onChange(option.id)}>
          {option.label}
        </ToolOptionButton>
      ))}
    </div>
  );
}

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

/**
 * A label on the left and a drop-down list on the right whose value is the chosen option's id;
 * `className` replaces the list's default width.
 */
export function SelectField<T extends string>({
  label,
  options,
  value,
  onChange,
  className = "w-44",
  ...rest
}: Omit<SelectHTMLAttributes<HTMLSelectElement>, "value" | "onChange"> & {
  label: ReactNode;
  options: readonly { id: T; label: string }[];
  value: T;
  onChange: (id: T) => void;
}) {
  const id = useId();
  return (
    <div className="flex min-w-0 items-center justify-between gap-3">
      <label htmlFor={id} className="shrink-0 text-vantu-t2 text-vantu-memo-ink">
        {label}
      </label>
      <select
        id={id}
        className={`vantu-field ${className}`}
        value={value}
        onChange={(event) => onChange(event.target.value as T)}
        {...rest}
      >
        {options.map((option) => (
          <option key={option.id} value={option.id}>
            {option.label}
          </option>
        ))}
      </select>
    </div>
  );
}
