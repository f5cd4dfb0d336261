import { useState } from "react";
import { ToolFrame, ToolOptions, ToolTextArea, type ToolProps } from "@/tools/kit";
import { UNICODE_SAMPLE, unicodeEscape, unicodeUnescape, type UnicodeScope } from "./unicode";
import { ConverterActions, LiveResult, ModeRow, useTwoWay } from "./CodecParts";

const SCOPES = [
  { id: "non-ascii", label: "仅非 ASCII" },
  { id: "all", label: "全部字符" },
] as const;

/** Unicode 转义: text to "\u" escapes and back, live. */
export default function UnicodeTool({ initialInput }: ToolProps) {
  const { input, setInput, mode, setMode, status, copy, loadSample, empty } = useTwoWay(initialInput, UNICODE_SAMPLE);
  const [scope, setScope] = useState<UnicodeScope>("non-ascii");
  const result = mode === "encode" ? unicodeEscape(input, scope) : unicodeUnescape(input);
  return (
    <ToolFrame>
      <ModeRow mode={mode} onMode={setMode} onSample={loadSample} />
      {mode === "encode" ? <ToolOptions label="范围" options={SCOPES} value={scope} onChange={setScope} /> : null}
      <ToolTextArea
        aria-label="输入"
        placeholder={mode === "encode" ? "输入文本" : "粘贴 \\uXXXX"}
        value={input}
        onChange={(e) => setInput(e.target.value)}
      />
      <LiveResult text={result} />
      <ConverterActions onCopy={() => copy(result)} onEmpty={empty} status={status} />
    </ToolFrame>
  );
}
