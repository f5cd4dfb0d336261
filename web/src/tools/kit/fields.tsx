import {
  useId,
  useState,
  type InputHTMLAttributes,
  type ReactNode,
  type SelectHTMLAttributes,
  type TextareaHTMLAttributes,
} from "react";
import { DateInput, type DateInputProps } from "@/shell/fields/DateInput";
import type { ToolChoice } from "@/tools/kit/toolContract";
import { toNumber } from "@/tools/numberFormat";

// Inputs and result boxes: input background, memo ink, monospace.
const box = "vantu-field font-mono";

/** A multi-line monospace text box, at least 6rem high, not resizable. */
export function ToolTextArea({ className = "", ...rest }: TextareaHTMLAttributes<HTMLTextAreaElement>) {
  return <textarea className={`${box} min-h-[6rem] resize-none select-text ${className}`} {...rest} />;
}

/** A column of labelled single-line fields, kept to a width where label and input read together. */
export function ToolFieldStack({ children, className = "" }: { children: ReactNode; className?: string }) {
  return <div className={`flex w-full max-w-md flex-col gap-2 ${className}`}>{children}</div>;
}

/** A `ToolTextArea` with its label above it. */
export function TextAreaField({ label, className = "", ...rest }: TextareaHTMLAttributes<HTMLTextAreaElement> & { label: ReactNode }) {
  const id = useId();
  return (
    <LabelAbove id={id} label={label} className={className}>
      <ToolTextArea id={id} {...rest} />
    </LabelAbove>
  );
}

/** A label over a control that takes the column's whole width; `id` names the control. */
export function LabelAbove({ id, label, className = "", children }: { id: string; label: ReactNode; className?: string; children: ReactNode }) {
  return (
    <div className={`flex min-w-0 flex-col gap-1 ${className}`}>
      <label htmlFor={id} className="text-vantu-t2 text-vantu-memo-ink">
        {label}
      </label>
      {children}
    </div>
  );
}

/** A read-only result in a monospace box that keeps line breaks and wraps long words. */
export function ToolResultBox({ children, className = "", label }: { children: ReactNode; className?: string; label?: string }) {
  return (
    <output aria-label={label} className={`${box} block whitespace-pre-wrap break-all select-text ${className}`}>
      {children}
    </output>
  );
}

function Row({ id, label, children }: { id: string; label: ReactNode; children: ReactNode }) {
  return (
    <div className="flex min-w-0 items-center justify-between gap-3">
      <label htmlFor={id} className="shrink-0 text-vantu-t2 text-vantu-memo-ink">
        {label}
      </label>
      {children}
    </div>
  );
}

type NumberInputProps = Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange" | "type">;

/**
 * A label on the left and a numeric input on the right whose value is a number. The typed text
 * is kept while it reads as the value, so "1." or "-" can be typed on the way to a number.
 */
export function NumberField({
  label,
  value,
  onChange,
  className = "",
  ...rest
}: NumberInputProps & { label: ReactNode; value: number; onChange: (value: number) => void }) {
  const id = useId();
  const [text, setText] = useState(() => (Number.isNaN(value) ? "" : String(value)));
  const [shown, setShown] = useState(value);
  if (!Object.is(value, shown)) {
    // Changed from outside (a reset, a sample): show the new value unless the text reads as it.
    setShown(value);
    if (!Object.is(toNumber(text), value)) setText(Number.isNaN(value) ? "" : String(value));
  }
  return (
    <Row id={id} label={label}>
      <input
        id={id}
        type="number"
        className={`${box} w-40 text-right ${className}`}
        value={text}
        onChange={(event) => {
          const next = toNumber(event.target.value);
          setText(event.target.value);
          setShown(next);
          onChange(next);
        }}
        {...rest}
      />
    </Row>
  );
}

type TextFieldProps = Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange"> & {
  label: ReactNode;
  value: string;
  onChange: (text: string) => void;
};

/** A label on the left and a single-line input on the right whose value is its text. */
export function TextField({ label, value, onChange, className = "", ...rest }: TextFieldProps) {
  const id = useId();
  return (
    <Row id={id} label={label}>
      <input
        id={id}
        className={`${box} ${className}`}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        {...rest}
      />
    </Row>
  );
}

/** A labelled single-line text input for a decimal number kept as text, with a decimal keyboard. */
export function DecimalField({ className = "", ...props }: Omit<TextFieldProps, "type">) {
  return <TextField type="text" inputMode="decimal" className={`w-40 text-right ${className}`} {...props} />;
}

/**
 * A label on the left and a date field on the right whose value is "YYYY-MM-DD", empty when
 * cleared; a date typed on the keyboard counts as one picked in the calendar.
 */
export function DateField({ label, className = "", ...rest }: DateInputProps & { label: ReactNode }) {
  const id = useId();
  return (
    <Row id={id} label={label}>
      <DateInput id={id} className={`${box} w-44 ${className}`} {...rest} />
    </Row>
  );
}

/** A radix from 2 to 36, read as a number. */
export function RadixField(props: NumberInputProps & { label: ReactNode; value: number; onChange: (value: number) => void }) {
  return <NumberField min={2} max={36} step={1} {...props} />;
}

type SelectProps<T extends string> = Omit<SelectHTMLAttributes<HTMLSelectElement>, "value" | "onChange"> & {
  options: readonly ToolChoice<T>[];
  value: T;
  onChange: (id: T) => void;
};

/** A select over a fixed list of choices, answering the chosen id. */
export function ToolSelect<T extends string>({ options, value, onChange, className = "", ...rest }: SelectProps<T>) {
  return (
    <select className={`${box} ${className}`} value={value} onChange={(event) => onChange(event.target.value as T)} {...rest}>
      {options.map((option) => (
        <option key={option.id} value={option.id}>
          {option.label}
        </option>
      ))}
    </select>
  );
}

/** A label on the left and a select on the right. */
/** `className` replaces the list's default width. */
export function SelectField<T extends string>({ label, className = "w-44", ...props }: SelectProps<T> & { label: ReactNode }) {
  const id = useId();
  return (
    <Row id={id} label={label}>
      <ToolSelect id={id} className={className} {...props} />
    </Row>
  );
}

/** A labelled multi-line text box that grows with its lines (from `minRows` up). */
export function GrowingTextAreaField({
  label,
  value,
  onChange,
  minRows = 3,
  ...rest
}: Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, "value" | "onChange" | "rows"> & {
  label: ReactNode;
  value: string;
  onChange: (text: string) => void;
  minRows?: number;
}) {
  const id = useId();
  return (
    <LabelAbove id={id} label={label}>
      <ToolTextArea
        id={id}
        rows={Math.max(minRows, value.split("\n").length)}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        {...rest}
      />
    </LabelAbove>
  );
}
