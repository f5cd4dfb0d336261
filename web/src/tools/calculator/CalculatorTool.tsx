// 普通计算器: a keypad that also takes the keyboard, evaluated left to right.
import { useEffect, useState } from "react";
import { ToolFrame, ToolNote, type ToolProps } from "@/tools/kit";
import {
  CALCULATOR_NOTE,
  INITIAL_CALC_STATE,
  KEYPAD_ROWS,
  keyboardTargetIsTextField,
  keyFromKeyboard,
  pressKey,
  type CalcKey,
} from "./calculator";

const OPERATOR_KEYS = new Set<CalcKey>(["÷", "×", "−", "+", "C", "⌫"]);

function keyClass(key: CalcKey): string {
  if (key === "=") return "vantu-btn-primary";
  if (OPERATOR_KEYS.has(key)) return "vantu-btn-muted";
  return "bg-[var(--vantu-memo-input-bg)] text-vantu-memo-ink";
}

export default function CalculatorTool(_props: ToolProps) {
  const [state, setState] = useState(INITIAL_CALC_STATE);
  const press = (key: CalcKey) => setState((s) => pressKey(s, key));

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      // Shortcuts with a modifier (copy, paste, …) and typing in a field are not the keypad's.
      if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return;
      if (keyboardTargetIsTextField(event.target)) return;
      const key = keyFromKeyboard(event.key);
      if (!key) return;
      event.preventDefault();
      setState((s) => pressKey(s, key));
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, []);

  return (
    <ToolFrame className="max-w-md">
      <output
        aria-label="显示"
        aria-live="polite"
        className="vantu-field block truncate text-right font-mono text-vantu-24 select-text"
      >
        {state.display}
      </output>
      <div className="grid grid-cols-4 gap-2">
        {KEYPAD_ROWS.flat().map((key) => (
          <button
            key={key}
            type="button"
            className={`vantu-btn py-3 text-vantu-16 ${keyClass(key)} ${key === "0" || key === "." ? "col-span-2" : ""}`}
            onClick={() => press(key)}
          >
            {key}
          </button>
        ))}
      </div>
      <ToolNote>{CALCULATOR_NOTE}</ToolNote>
    </ToolFrame>
  );
}
