import { useState } from "react";
import {
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolPrimaryButton,
  ToolSecondaryButton,
  ToolTextArea,
  useCopyStatus,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import { base64DecodeUtf8, base64EncodeUtf8 } from "./base64";
import { TitledResult } from "./CodecParts";

/** Base64 编解码: UTF-8 text to standard Base64 and back, on request. */
export default function Base64Tool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [result, setResult] = useState("");
  const [error, setError] = useState("");
  const { status, copy, clear } = useCopyStatus();
  const encode = () => {
    clear();
    setError("");
    setResult(base64EncodeUtf8(input));
  };
  const decode = () => {
    clear();
    const decoded = base64DecodeUtf8(input);
    setError(decoded.ok ? "" : decoded.error);
    setResult(decoded.ok ? decoded.output : "");
  };
  return (
    <ToolFrame>
      <ToolTextArea aria-label="输入" placeholder="输入文本或 Base64" value={input} onChange={(e) => setInput(e.target.value)} />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={encode}>编码</ToolPrimaryButton>
        <ToolSecondaryButton onClick={decode}>解码</ToolSecondaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
      <TitledResult title="结果" text={result} onCopy={() => copy(result)} />
      <ToolCopyStatus status={status} />
    </ToolFrame>
  );
}
