import type { ClipboardEvent, KeyboardEvent, MutableRefObject } from "react";
import { boxesFromDigits, CODE_LENGTH, codeDigits, lastDigit } from "@/auth/signInRules";

type CodeBoxesProps = {
  boxes: string[];
  disabled: boolean;
  boxRefs: MutableRefObject<(HTMLInputElement | null)[]>;
  onBoxesChange(boxes: string[]): void;
  /** Verifies the code given, or the boxes as they stand. */
  onVerify(code?: string): void;
};

/** Six one-digit boxes: typing moves on, Backspace moves back, a paste fills them all. */
export function CodeBoxes({ boxes, disabled, boxRefs, onBoxesChange, onVerify }: CodeBoxesProps) {
  const focusBox = (i: number) => boxRefs.current[i]?.focus();

  const onType = (i: number, text: string) => {
    const digit = lastDigit(text);
    const next = boxes.map((b, j) => (j === i ? digit : b));
    onBoxesChange(next);
    if (!digit) return;
    if (i < CODE_LENGTH - 1) focusBox(i + 1);
    else if (next.every((b) => b !== "")) onVerify(next.join(""));
  };

  const onKeyDown = (i: number, event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Backspace" && boxes[i] === "" && i > 0) {
      event.preventDefault();
      focusBox(i - 1);
    } else if (event.key === "Enter" && !event.nativeEvent.isComposing) {
      event.preventDefault();
      onVerify();
    }
  };

  const onPaste = (event: ClipboardEvent<HTMLInputElement>) => {
    event.preventDefault();
    const digits = codeDigits(event.clipboardData.getData("text"));
    if (!digits) return;
    onBoxesChange(boxesFromDigits(digits));
    focusBox(Math.min(digits.length, CODE_LENGTH - 1));
    if (digits.length === CODE_LENGTH) onVerify(digits);
  };

  return (
    <div className="flex justify-between gap-2" data-component="LOGIN-CODE">
      {boxes.map((value, i) => (
        <input
          key={i}
          ref={(el) => {
            boxRefs.current[i] = el;
          }}
          type="text"
          inputMode="numeric"
          autoComplete="one-time-code"
          aria-label={`验证码第 ${i + 1} 位`}
          data-vantu-first-field={i === 0 ? "" : undefined}
          value={value}
          disabled={disabled}
          className={`h-11 w-10 min-w-0 rounded-vantu-md border border-solid bg-[var(--vantu-memo-input-bg)] text-center text-vantu-20 font-semibold text-vantu-memo-ink outline-none transition-colors focus-visible:shadow-[0_0_0_2px_var(--color-vantu-focus-ring)] disabled:opacity-60 ${
            value ? "border-[var(--vantu-primary)]" : "border-vantu-memo-hairline"
          }`}
          onChange={(e) => onType(i, e.target.value)}
          onKeyDown={(e) => onKeyDown(i, e)}
          onPaste={onPaste}
        />
      ))}
    </div>
  );
}
