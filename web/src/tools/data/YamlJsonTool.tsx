import { useState } from "react";
import { ToolPrimaryButton, ToolSecondaryButton } from "../kit/buttons";
import { copyWithStatus } from "../kit/copyWithStatus";
import { ToolResultBox, ToolTextArea } from "../kit/fields";
import type { ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame } from "../kit/ToolFrame";
import { useConversion } from "./useConversion";
import { jsonToYaml, YAML_SAMPLE, yamlToJson } from "./yamlJson";

/** YAML to JSON and JSON to YAML; it starts from its own sample, not the clipboard. */
export default function YamlJsonTool(_props: ToolProps) {
  const [input, setInput] = useState(YAML_SAMPLE);
  const { output, error, convert } = useConversion();
  return (
    <ToolFrame>
      <ToolTextArea
        aria-label="YAML 或 JSON"
        className="min-h-40"
        value={input}
        onChange={(event) => setInput(event.target.value)}
      />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => convert(yamlToJson(input))}>转成 JSON</ToolPrimaryButton>
        <ToolPrimaryButton onClick={() => convert(jsonToYaml(input))}>转成 YAML</ToolPrimaryButton>
        <ToolSecondaryButton onClick={() => void copyWithStatus(output)}>复制</ToolSecondaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
      {output ? <ToolResultBox label="结果">{output}</ToolResultBox> : null}
    </ToolFrame>
  );
}
