import { useState } from "react";
import {
  ToolButtonRow,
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
import { UNICODE_SAMPLE, unicodeEscape, unicodeUnescape, type UnicodeScope } from "./unicode";
import { LiveResult } from "./CodecParts";

type Mode = "encode" | "decode";
const MODES = [
  { id: "encode", label: "编码" },
  { id: "decode", label: "解码" },
] as const;
const SCOPES = [
  { id: "non-ascii", label: "仅非 ASCII" },
  { id: "all", label: "全部字符" },
] as const;

/** Unicode 转义: text to "\u" escapes and back, live. */
export default function UnicodeTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [mode, setMode] = useState<Mode>("encode");
  const [scope, setScope] = useState<UnicodeScope>("non-ascii");
  const { status, copy, clear } = useCopyStatus();
  const result = mode === "encode" ? unicodeEscape(input, scope) : unicodeUnescape(input);
  const sample = () => {
    setInput(UNICODE_SAMPLE);
    setMode("encode");
    clear();
  };
  return (
    <ToolFrame>
      <ToolButtonRow>
        <ToolOptions options={MODES} value={mode} onChange={setMode} />
        <ToolSecondaryButton onClick={sample}>示例</ToolSecondaryButton>
      </ToolButtonRow>
      {mode === "encode" ? <ToolOptions options={SCOPES} value={scope} onChange={setScope} /> : null}
      <ToolTextArea
        aria-label="输入"
        placeholder={mode === "encode" ? "输入文本" : "粘贴 \\uXXXX"}
        value={input}
        onChange={(e) => setInput(e.target.value)}
      />
      <LiveResult text={result} />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => copy(result)}>复制</ToolPrimaryButton>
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
