import { useState } from "react";
import {
  ToolButtonRow,
  ToolFrame,
  ToolOptions,
  ToolPrimaryButton,
  ToolSecondaryButton,
  ToolTextArea,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import { urlDecode, urlEncode, type UrlMode } from "./url";
import { RequestedResult, useRequestedResult } from "./CodecParts";

const MODES = [
  { id: "component", label: "组件编码" },
  { id: "full", label: "完整 URL" },
] as const;

/** URL 编解码: percent-encoding of a component or a whole URL, and decoding. */
export default function UrlTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [mode, setMode] = useState<UrlMode>("component");
  const result = useRequestedResult();
  return (
    <ToolFrame>
      <ToolTextArea aria-label="输入" placeholder="输入文本或 URL" value={input} onChange={(e) => setInput(e.target.value)} />
      <ToolButtonRow>
        <span className="text-vantu-t2">模式</span>
        <ToolOptions label="模式" options={MODES} value={mode} onChange={setMode} />
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => result.show(urlEncode(input, mode))}>编码</ToolPrimaryButton>
        <ToolSecondaryButton onClick={() => result.show(urlDecode(input))}>解码</ToolSecondaryButton>
      </ToolButtonRow>
      <RequestedResult state={result} />
    </ToolFrame>
  );
}
