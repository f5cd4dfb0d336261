import { useState } from "react";
import { ToolSecondaryButton } from "../kit/buttons";
import { ToolCheckbox, ToolCopyButton, ToolFieldStack } from "@/tools/kit";
import { TextField, ToolTextArea } from "../kit/fields";
import { usePrefilledInput, type ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame } from "../kit/ToolFrame";
import { DEFAULT_JSON_TS_OPTIONS, JSON_TS_SAMPLE, jsonToTs, type JsonTsOptions } from "./jsonTs";

/** TypeScript declarations inferred from JSON, following the input as it is typed. */
export default function JsonTsTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [options, setOptions] = useState<JsonTsOptions>(DEFAULT_JSON_TS_OPTIONS);
  const set = (change: Partial<JsonTsOptions>) => setOptions((o) => ({ ...o, ...change }));
  const result = jsonToTs(input, options);
  const output = result.ok ? result.output : "";
  return (
    <ToolFrame>
      <ToolFieldStack>
        <TextField label="根类型名" value={options.rootName} onChange={(rootName) => set({ rootName })} />
      </ToolFieldStack>
      <ToolButtonRow>
        <ToolCheckbox label="所有字段可选" checked={options.allOptional} onChange={(allOptional) => set({ allOptional })} />
        <ToolCheckbox
          label="数组元素合并"
          checked={options.mergeArrayItems}
          onChange={(mergeArrayItems) => set({ mergeArrayItems })}
        />
      </ToolButtonRow>
      <ToolTextArea
        aria-label="JSON"
        placeholder="粘贴 JSON"
        className="min-h-32"
        value={input}
        onChange={(event) => setInput(event.target.value)}
      />
      <ToolError message={result.ok ? "" : result.error} />
      <ToolTextArea aria-label="TypeScript 类型" placeholder="TypeScript 类型" readOnly className="min-h-32" value={output} />
      <ToolButtonRow>
        <ToolCopyButton text={output} tone="primary" />
        <ToolSecondaryButton onClick={() => setInput(JSON_TS_SAMPLE)}>示例</ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => setInput("")}>清空</ToolSecondaryButton>
      </ToolButtonRow>
    </ToolFrame>
  );
}
