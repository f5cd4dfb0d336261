import { useState } from "react";
import {
  ToolButtonRow,
  ToolCheckboxes,
  ToolCopyButton,
  ToolFrame,
  ToolNote,
  ToolResultBox,
  ToolSecondaryButton,
  ToolTextArea,
  type ToolProps,
} from "@/tools/kit";
import { SPACE_DEFAULTS, SPACE_NOTE, SPACE_OPTIONS, SPACE_PLACEHOLDER, SPACE_SAMPLE, spaceLengthLine, tidySpaces } from "./space";

/** 去空格换行: the chosen tidying steps, live. */
export default function SpaceTool(_: ToolProps) {
  const [options, setOptions] = useState(SPACE_DEFAULTS);
  const [text, setText] = useState("");
  const result = tidySpaces(text, options);
  return (
    <ToolFrame>
      <ToolCheckboxes options={SPACE_OPTIONS} values={options} onChange={setOptions} />
      <ToolTextArea aria-label="原文" placeholder={SPACE_PLACEHOLDER} value={text} onChange={(event) => setText(event.target.value)} />
      <ToolNote>{spaceLengthLine(text, result)}</ToolNote>
      <ToolResultBox label="结果" className="min-h-24">
        {result}
      </ToolResultBox>
      <ToolButtonRow>
        <ToolCopyButton primary text={result} />
        <ToolSecondaryButton onClick={() => setText(SPACE_SAMPLE)}>示例</ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => setText("")}>清空</ToolSecondaryButton>
      </ToolButtonRow>
      <ToolNote>{SPACE_NOTE}</ToolNote>
    </ToolFrame>
  );
}
