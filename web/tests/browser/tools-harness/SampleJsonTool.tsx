import { useState } from "react";
import { parseJsonText } from "@/tools/data/jsonRead";
import {
  ToolButtonRow,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  ToolTextArea,
  useCopyStatus,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";

/** Formats JSON and copies the result. */
export default function SampleJsonTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [result, setResult] = useState("");
  const [error, setError] = useState("");
  const { status, copy } = useCopyStatus();
  const format = () => {
    const reading = parseJsonText(input);
    setResult(reading.ok ? JSON.stringify(reading.value, null, 2) : "");
    setError(reading.ok ? "" : reading.error);
  };
  return (
    <ToolFrame>
      <ToolTextArea aria-label="JSON" placeholder="粘贴 JSON" value={input} onChange={(e) => setInput(e.target.value)} />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={format}>格式化</ToolPrimaryButton>
        <ToolSecondaryButton onClick={() => copy(result)}>复制</ToolSecondaryButton>
        {status ? <ToolNote>{status}</ToolNote> : null}
      </ToolButtonRow>
      <ToolError message={error} />
      <ToolResultBox label="结果">{result}</ToolResultBox>
    </ToolFrame>
  );
}
