import { useEffect, useRef } from "react";
import { openModal } from "@/shell/keyboard/modalCounter";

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
  useEffect(() => openModal(), []);
  return (
    <input
      type="date"
      aria-label="到期日"
      autoFocus
      defaultValue={initial}
      className="vantu-field w-[9.5rem] px-2 py-0.5 text-vantu-t4"
      onBlur={(event) => {
        if (!cancelled.current) onSave(event.currentTarget.value.trim() || null);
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
