import { useState } from "react";
import { ToolCheckbox, ToolFrame, ToolSecondaryButton, ToolTextArea, type ToolProps } from "@/tools/kit";
import { HTML_ENTITY_SAMPLE, htmlEscape, htmlUnescape } from "./htmlEntity";
import { ConverterActions, LiveResult, ModeRow, useTwoWay } from "./CodecParts";

/** HTML 实体: escapes and unescapes character references, live. */
export default function HtmlEntityTool({ initialInput }: ToolProps) {
  const { input, setInput, mode, setMode, status, copy, loadSample, empty } = useTwoWay(initialInput, HTML_ENTITY_SAMPLE);
  const [numeric, setNumeric] = useState(false);
  const result = mode === "encode" ? htmlEscape(input, numeric) : htmlUnescape(input);
  const swap = () => {
    setMode(mode === "encode" ? "decode" : "encode");
    setInput(result);
  };
  return (
    <ToolFrame>
      <ModeRow mode={mode} onMode={setMode} onSample={loadSample} />
      {mode === "encode" ? <ToolCheckbox label="非 ASCII 转数字实体" checked={numeric} onChange={setNumeric} /> : null}
      <ToolTextArea
        aria-label="输入"
        placeholder={mode === "encode" ? "粘贴文本" : "粘贴 HTML 实体"}
        value={input}
        onChange={(e) => setInput(e.target.value)}
      />
      <LiveResult text={result} />
      <ConverterActions onCopy={() => copy(result)} onEmpty={empty} status={status}>
        <ToolSecondaryButton onClick={swap}>双向切换</ToolSecondaryButton>
      </ConverterActions>
    </ToolFrame>
  );
}
