import { useState } from "react";
import {
  ToolButtonRow,
  ToolCheckbox,
  ToolCopyNote,
  ToolFrame,
  ToolOptions,
  ToolPrimaryButton,
  ToolSecondaryButton,
  ToolTextArea,
  useCopyStatus,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import { HTML_ENTITY_SAMPLE, htmlEscape, htmlUnescape } from "./htmlEntity";
import { LiveResult } from "./CodecParts";

type Mode = "encode" | "decode";
const MODES = [
  { id: "encode", label: "编码" },
  { id: "decode", label: "解码" },
] as const;

/** HTML 实体: escapes and unescapes character references, live. */
export default function HtmlEntityTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [mode, setMode] = useState<Mode>("encode");
  const [numeric, setNumeric] = useState(false);
  const { status, copy, clear } = useCopyStatus();
  const result = mode === "encode" ? htmlEscape(input, numeric) : htmlUnescape(input);
  const sample = () => {
    setInput(HTML_ENTITY_SAMPLE);
    setMode("encode");
    clear();
  };
  const swap = () => {
    setMode(mode === "encode" ? "decode" : "encode");
    setInput(result);
  };
  return (
    <ToolFrame>
      <ToolButtonRow>
        <ToolOptions options={MODES} value={mode} onChange={setMode} />
        <ToolSecondaryButton onClick={sample}>示例</ToolSecondaryButton>
      </ToolButtonRow>
      {mode === "encode" ? <ToolCheckbox label="非 ASCII 转数字实体" checked={numeric} onChange={setNumeric} /> : null}
      <ToolTextArea
        aria-label="输入"
        placeholder={mode === "encode" ? "粘贴文本" : "粘贴 HTML 实体"}
        value={input}
        onChange={(e) => setInput(e.target.value)}
      />
      <LiveResult text={result} />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => copy(result)}>复制</ToolPrimaryButton>
        <ToolSecondaryButton onClick={swap}>双向切换</ToolSecondaryButton>
        <ToolSecondaryButton
          onClick={() => {
            setInput("");
            clear();
          }}
        >
          清空
        </ToolSecondaryButton>
        <ToolCopyNote status={status} />
      </ToolButtonRow>
    </ToolFrame>
  );
}
