import { ToolPrimaryButton, ToolSecondaryButton } from "../kit/buttons";
import { ToolResultBox, ToolTextArea } from "../kit/fields";
import { usePrefilledInput, type ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame } from "../kit/ToolFrame";
import { csvToJson, jsonToCsv } from "./csvJson";
import { ResultHeading } from "./JsonTool";
import { useConversion } from "./useConversion";

/** CSV with a header row to a JSON array of objects, and back. */
export default function CsvJsonTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const { output, error, convert, reset } = useConversion();
  return (
    <ToolFrame>
      <ToolTextArea
        aria-label="CSV 或 JSON"
        placeholder="粘贴 CSV 或 JSON 数组"
        className="min-h-40"
        value={input}
        onChange={(event) => setInput(event.target.value)}
      />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => convert(csvToJson(input))}>CSV → JSON</ToolPrimaryButton>
        <ToolPrimaryButton onClick={() => convert(jsonToCsv(input))}>JSON → CSV</ToolPrimaryButton>
        <ToolSecondaryButton
          onClick={() => {
            setInput("");
            reset();
          }}
        >
          清空
        </ToolSecondaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
      <ResultHeading copyText={output} />
      <ToolResultBox label="结果">{output}</ToolResultBox>
    </ToolFrame>
  );
}
