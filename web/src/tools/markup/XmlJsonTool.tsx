import { useState } from "react";
import { ToolOptionButton, ToolPrimaryButton, ToolSecondaryButton } from "../kit/buttons";
import { ToolCopyButton } from "@/tools/kit";
import { ToolResultBox, ToolTextArea } from "../kit/fields";
import { usePrefilledInput, type ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame } from "../kit/ToolFrame";
import { useConversion } from "@/tools/data/useConversion";
import { convertXmlJson, XML_JSON_SAMPLE, type XmlJsonDirection } from "./xmlJson";

const DIRECTIONS: { id: XmlJsonDirection; label: string }[] = [
  { id: "xml2json", label: "XML → JSON" },
  { id: "json2xml", label: "JSON → XML" },
];

/** XML to its JSON form and JSON back to XML, on "转换". */
export default function XmlJsonTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput || XML_JSON_SAMPLE);
  const [direction, setDirection] = useState<XmlJsonDirection>("xml2json");
  const conversion = useConversion();
  const { output, error } = conversion;
  const reset = (text: string) => {
    setInput(text);
    conversion.reset();
  };

  return (
    <ToolFrame>
      <ToolButtonRow>
        {DIRECTIONS.map((d) => (
          <ToolOptionButton key={d.id} selected={direction === d.id} onClick={() => setDirection(d.id)}>
            {d.label}
          </ToolOptionButton>
        ))}
      </ToolButtonRow>
      <ToolTextArea
        aria-label="输入"
        className="min-h-40"
        value={input}
        onChange={(event) => setInput(event.target.value)}
      />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => void conversion.convert(convertXmlJson(input, direction))}>转换</ToolPrimaryButton>
        <ToolSecondaryButton
          onClick={() => {
            setDirection("xml2json");
            reset(XML_JSON_SAMPLE);
          }}
        >
          示例
        </ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => reset("")}>清空</ToolSecondaryButton>
        <ToolCopyButton text={output} />
      </ToolButtonRow>
      <ToolError message={error} />
      <ToolResultBox label="结果">{output}</ToolResultBox>
    </ToolFrame>
  );
}
