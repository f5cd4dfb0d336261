import {
  ToolButtonRow,
  ToolFrame,
  ToolPrimaryButton,
  ToolSecondaryButton,
  ToolTextArea,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import { succeed } from "../result";
import { base64DecodeUtf8, base64EncodeUtf8 } from "./base64";
import { RequestedResult, useRequestedResult } from "./CodecParts";

/** Base64 编解码: UTF-8 text to standard Base64 and back, on request. */
export default function Base64Tool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const result = useRequestedResult();
  return (
    <ToolFrame>
      <ToolTextArea aria-label="输入" placeholder="输入文本或 Base64" value={input} onChange={(e) => setInput(e.target.value)} />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => result.show(succeed({ output: base64EncodeUtf8(input) }))}>编码</ToolPrimaryButton>
        <ToolSecondaryButton onClick={() => result.show(base64DecodeUtf8(input))}>解码</ToolSecondaryButton>
      </ToolButtonRow>
      <RequestedResult state={result} />
    </ToolFrame>
  );
}
