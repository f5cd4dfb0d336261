// A date field that takes a date typed on the keyboard exactly as one picked in the calendar.
//
// The web view's own date input is no good for typing: a click on it opens a calendar that takes
// every key while it is open, and typed digits go into month, day and year boxes in the order of
// the system's locale, so "2026-03-20" comes out as some other day or as no value at all. So the
// field is a text box read by `readTypedDate`, and the calendar is the web view's own, opened by
// the button inside the box from a hidden date input laid over the field.
import { useRef, useState, type InputHTMLAttributes } from "react";
import { CalendarDays } from "lucide-react";
import { readTypedDate } from "@/shell/fields/typedDate";

export type DateInputProps = Omit<
  InputHTMLAttributes<HTMLInputElement>,
  "type" | "value" | "defaultValue" | "onChange" | "min" | "max"
> & {
  /** The day that counts, "YYYY-MM-DD", or "" for none. */
  value: string;
  /** Called with each new day that counts: a day typed in full or picked, or "" when cleared. */
  onChange: (day: string) => void;
  /** The calendar's range ("YYYY-MM-DD"); a typed day outside it still counts. */
  min?: string;
  max?: string;
};

/**
 * A text box for a calendar day with a calendar button inside it. While the text names no day it
 * is marked invalid, Enter is held back and the day that counts stays the last one; leaving the
 * field shows that day again, written "YYYY-MM-DD".
 */
export function DateInput({
  value,
  onChange,
  min,
  max,
  className = "",
  style,
  disabled,
  onBlur,
  onKeyDown,
  ...rest
}: DateInputProps) {
  const [text, setText] = useState(value);
  const [counted, setCounted] = useState(value);
  if (value !== counted) {
    // Changed from outside (cleared after a save, a reset): show it unless the text reads as it.
    setCounted(value);
    if (readTypedDate(text) !== value) setText(value);
  }
  const field = useRef<HTMLInputElement>(null);
  const picker = useRef<HTMLInputElement>(null);
  const invalid = readTypedDate(text) === null;

  const take = (day: string) => {
    setCounted(day);
    if (day !== value) onChange(day);
  };

  const openPicker = () => {
    const calendar = picker.current;
    if (!calendar || disabled) return;
    field.current?.focus();
    calendar.value = value;
    try {
      calendar.showPicker();
    } catch {
      // No calendar in this browser (or no click behind the call): typing still works.
    }
  };

  return (
    <span className="relative inline-flex max-w-full shrink-0 align-middle">
      <input
        ref={picker}
        type="date"
        tabIndex={-1}
        aria-hidden="true"
        min={min}
        max={max}
        disabled={disabled}
        className="pointer-events-none absolute inset-0 h-full w-full opacity-0"
        onChange={(event) => {
          const day = event.target.value;
          if (!day) return;
          setText(day);
          take(day);
        }}
      />
      <input
        placeholder="年-月-日"
        autoComplete="off"
        spellCheck={false}
        {...rest}
        ref={field}
        type="text"
        value={text}
        disabled={disabled}
        aria-invalid={invalid || undefined}
        className={`${className} aria-invalid:border-vantu-error`}
        style={{ ...style, paddingRight: "1.75rem" }}
        onChange={(event) => {
          setText(event.target.value);
          const day = readTypedDate(event.target.value);
          if (day !== null) take(day);
        }}
        onKeyDown={(event) => {
          if (event.key === "Enter" && invalid) {
            event.preventDefault();
            return;
          }
          onKeyDown?.(event);
        }}
        onBlur={(event) => {
          setText(value);
          onBlur?.(event);
        }}
      />
      <button
        type="button"
        tabIndex={-1}
        aria-label="打开日历"
        disabled={disabled}
        className="absolute inset-y-0 right-1 my-auto inline-flex size-6 items-center justify-center rounded border-0 bg-transparent p-0 text-vantu-memo-ink-muted hover:text-vantu-memo-ink disabled:opacity-50"
        // The typing field keeps the focus: a field that saves when it is left stays open.
        onMouseDown={(event) => event.preventDefault()}
        onClick={openPicker}
      >
        <CalendarDays size={14} strokeWidth={2} aria-hidden="true" />
      </button>
    </span>
  );
}
