// 科学计算器: evaluates an expression with powers and functions when "计算" is pressed.
import { useState } from "react";
import { ToolFrame, ToolPrimaryButton, ToolResultBox, type ToolProps } from "@/tools/kit";
import { EXPRESSION_ERROR, SCIENTIFIC_DEFAULT, scientificResultText } from "./scientific";

export default function ScientificTool(_props: ToolProps) {
  const [text, setText] = useState(SCIENTIFIC_DEFAULT);
  const [result, setResult] = useState<string | null>(null);
  return (
    <ToolFrame className="max-w-2xl">
      <input
        aria-label="算式"
        className="vantu-field font-mono"
        spellCheck={false}
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <div>
        <ToolPrimaryButton onClick={() => setResult(scientificResultText(text))}>计算</ToolPrimaryButton>
      </div>
      {result !== null ? (
        <ToolResultBox label="结果" className={result === EXPRESSION_ERROR ? "text-vantu-error" : ""}>
          {result}
        </ToolResultBox>
      ) : null}
    </ToolFrame>
  );
}
