import { useState } from "react";
import {
  RadixField,
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolPrimaryButton,
  ToolResultBox,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { convertRadix } from "./radix";

/** 进制转换: an integer from one base to another, live. */
export default function RadixTool(_props: ToolProps) {
  const [from, setFrom] = useState(10);
  const [to, setTo] = useState(16);
  const [text, setText] = useState("255");
  const { status, copy } = useCopyStatus();
  const result = convertRadix(text, from, to);
  return (
    <ToolFrame>
      <ToolButtonRow>
        <RadixField label="从" value={from} onChange={setFrom} className="w-20" />
        <RadixField label="到" value={to} onChange={setTo} className="w-20" />
      </ToolButtonRow>
      <input
        aria-label="数值"
        className="vantu-field font-mono"
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      {result.ok ? <ToolResultBox label="结果">{result.output}</ToolResultBox> : <ToolError message={result.error} />}
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => copy(result.ok ? result.output : "")}>复制</ToolPrimaryButton>
        <ToolCopyStatus status={status} />
      </ToolButtonRow>
    </ToolFrame>
  );
}
