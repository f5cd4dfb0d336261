import { useState } from "react";
import { ToolOptionButton, ToolPrimaryButton, ToolSecondaryButton } from "../kit/buttons";
import { ToolCopyButton } from "@/tools/kit";
import { ToolResultBox, ToolTextArea } from "../kit/fields";
import { usePrefilledInput, type ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame } from "../kit/ToolFrame";
import { compactJson, formatJson, type JsonIndent } from "./json";
import { useConversion } from "./useConversion";

const INDENTS: JsonIndent[] = [2, 4];

/** Formats, compacts and checks JSON. */
export default function JsonTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [indent, setIndent] = useState<JsonIndent>(2);
  const { output, error, convert, reset } = useConversion();
  const clear = () => {
    setInput("");
    reset();
  };

  return (
    <ToolFrame>
      <ToolTextArea
        aria-label="JSON"
        placeholder="粘贴 JSON"
        className="min-h-40"
        value={input}
        onChange={(event) => setInput(event.target.value)}
      />
      <ToolButtonRow>
        {INDENTS.map((n) => (
          <ToolOptionButton key={n} selected={indent === n} onClick={() => setIndent(n)}>
            {n} 空格
          </ToolOptionButton>
        ))}
        <ToolPrimaryButton onClick={() => void convert(formatJson(input, indent))}>格式化</ToolPrimaryButton>
        <ToolSecondaryButton onClick={() => void convert(compactJson(input))}>压缩</ToolSecondaryButton>
        <ToolSecondaryButton onClick={clear}>清空</ToolSecondaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
      <ResultHeading copyText={output} />
      <ToolResultBox label="结果">{output}</ToolResultBox>
    </ToolFrame>
  );
}

/** The "结果" label with its copy link. */
export function ResultHeading({ copyText, label = "结果" }: { copyText: string; label?: string }) {
  return (
    <div className="flex items-center justify-between">
      <span className="text-vantu-t2 text-vantu-memo-ink-muted">{label}</span>
      <ToolCopyButton text={copyText} link />
    </div>
  );
}
