// Controls the tools share: a slider, a selector, a check box and a colour picker with their labels,
// a text button in the accent colour and a copy button with its status word.
import { useId, type ButtonHTMLAttributes, type ReactNode } from "react";
import { ToolSecondaryButton } from "@/tools/kit/buttons";
import { useCopyStatus } from "@/tools/kit/copyWithStatus";
import { FieldRow, fieldBox } from "@/tools/kit/fields";
import { ToolNote } from "@/tools/kit/ToolFrame";

/** A range input under a label that shows the current value (the caller writes it in). */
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
    <div className="flex min-w-0 flex-col gap-1">
      <label htmlFor={id} className="text-vantu-t2 text-vantu-memo-ink">
        {label}
      </label>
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
    </div>
  );
}

/** A label and a drop-down of fixed options. */
export function SelectField<T extends string>({
  label,
  value,
  options,
  onChange,
}: {
  label: ReactNode;
  value: T;
  options: readonly { value: T; label: string }[];
  onChange: (value: T) => void;
}) {
  const id = useId();
  return (
    <FieldRow id={id} label={label}>
      <select id={id} className={`${fieldBox} w-40`} value={value} onChange={(event) => onChange(event.target.value as T)}>
        {options.map((o) => (
          <option key={o.value} value={o.value}>
            {o.label}
          </option>
        ))}
      </select>
    </FieldRow>
  );
}

/** A check box with its label on the right. */
export function CheckField({ label, checked, onChange }: { label: ReactNode; checked: boolean; onChange: (checked: boolean) => void }) {
  return (
    <label className="inline-flex items-center gap-2 text-vantu-t2 text-vantu-memo-ink">
      <input
        type="checkbox"
        className="accent-[var(--vantu-primary)]"
        checked={checked}
        onChange={(event) => onChange(event.target.checked)}
      />
      {label}
    </label>
  );
}

/** A label and a colour picker whose value is "#rrggbb". */
export function ColorField({ label, value, onChange }: { label: ReactNode; value: string; onChange: (colour: string) => void }) {
  const id = useId();
  return (
    <FieldRow id={id} label={label}>
      <input
        id={id}
        type="color"
        className="h-8 w-14 cursor-pointer rounded-vantu-md border border-[var(--vantu-memo-border)] bg-[var(--vantu-memo-input-bg)]"
        value={value}
        onChange={(event) => onChange(event.target.value)}
      />
    </FieldRow>
  );
}

/** A small text button in the accent colour, for copy links next to a result. */
export function ToolLinkButton({ className = "", type = "button", ...rest }: ButtonHTMLAttributes<HTMLButtonElement>) {
  return <button type={type} className={`vantu-btn vantu-btn-text ${className}`} {...rest} />;
}

/**
 * A copy button with its status word beside it ("已复制" or "复制失败", until the next copy). The
 * word is muted, or in the primary colour where a tool says so; `link` draws the accent text button.
 */
export function ToolCopyButton({
  text,
  label = "复制",
  tone = "muted",
  look = "secondary",
  below = false,
  disabled,
}: {
  text: string;
  label?: string;
  tone?: "muted" | "primary";
  look?: "secondary" | "link";
  /** The status word under the button rather than beside it. */
  below?: boolean;
  disabled?: boolean;
}) {
  const { status, copy } = useCopyStatus();
  const Button = look === "link" ? ToolLinkButton : ToolSecondaryButton;
  return (
    <span className={`inline-flex gap-2 ${below ? "flex-col items-start" : "items-center"}`}>
      <Button disabled={disabled} onClick={() => copy(text)}>
        {label}
      </Button>
      {status ? <ToolNote tone={tone}>{status}</ToolNote> : null}
    </span>
  );
}
