import { useEffect, useRef, useState } from "react";
import { openModal } from "@/shell/keyboard/modalCounter";
import { DateInput } from "@/shell/fields/DateInput";

/**
 * A to-do's date field in place of its date: leaving it saves (empty clears), Enter leaves it,
 * Escape closes it unsaved. While it is open Escape belongs to it, not to the panel.
 */
export function DueDateField({
  initial,
  onSave,
  onClose,
}: {
  initial: string;
  onSave: (value: string | null) => void;
  onClose: () => void;
}) {
  const cancelled = useRef(false);
  const [due, setDue] = useState(initial);
  useEffect(() => openModal(), []);
  return (
    <DateInput
      aria-label="到期日"
      autoFocus
      value={due}
      onChange={setDue}
      className="vantu-field w-[9.5rem] px-2 py-0.5 text-vantu-t4"
      onBlur={() => {
        if (!cancelled.current) onSave(due || null);
        onClose();
      }}
      onKeyDown={(event) => {
        if (event.key === "Enter") {
          event.preventDefault();
          event.currentTarget.blur();
        } else if (event.key === "Escape") {
          event.preventDefault();
          cancelled.current = true;
          onClose();
        }
      }}
    />
  );
}
