import { useState } from "react";
import { SelectField, ToolCopyButton } from "@/tools/kit";
import { ToolSecondaryButton } from "../kit/buttons";
import { ToolTextArea } from "../kit/fields";
import { usePrefilledInput, type ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame } from "../kit/ToolFrame";
import { formatXml, XML_FORMAT_SAMPLE, type XmlFormatMode } from "./xmlFormat";

const MODES = [
  { id: "pretty", label: "格式化" },
  { id: "minify", label: "压缩" },
] as const;
const INDENTS = [
  { id: "2", label: "2" },
  { id: "4", label: "4" },
] as const;

/** XML read and written again, pretty or minified, as it is typed. */
export default function XmlFormatTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput || XML_FORMAT_SAMPLE);
  const [mode, setMode] = useState<XmlFormatMode>("pretty");
  const [indent, setIndent] = useState<"2" | "4">("2");
  const result = formatXml(input, mode, indent === "4" ? 4 : 2);
  const output = result.ok ? result.output : "";
  return (
    <ToolFrame>
      <ToolButtonRow>
        <SelectField label="模式" value={mode} options={MODES} onChange={setMode} />
        {mode === "pretty" ? <SelectField label="缩进" value={indent} options={INDENTS} onChange={setIndent} /> : null}
        <ToolCopyButton text={output} label="复制结果" link />
      </ToolButtonRow>
      <ToolTextArea
        aria-label="XML"
        placeholder="粘贴 XML"
        className="min-h-32"
        value={input}
        onChange={(event) => setInput(event.target.value)}
      />
      <ToolError message={result.ok ? "" : result.error} />
      <ToolTextArea aria-label="输出" placeholder="输出" readOnly className="min-h-32" value={output} />
      <ToolButtonRow>
        <ToolSecondaryButton onClick={() => setInput(XML_FORMAT_SAMPLE)}>填入样例</ToolSecondaryButton>
      </ToolButtonRow>
    </ToolFrame>
  );
}
