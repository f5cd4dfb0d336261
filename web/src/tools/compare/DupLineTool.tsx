import { useState } from "react";
import {
  ToolButtonRow,
  ToolCheckboxes,
  ToolCopyButton,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolResultBox,
  ToolSecondaryButton,
  ToolTextArea,
  type ToolProps,
} from "@/tools/kit";
import {
  DUP_LINE_DEFAULTS,
  DUP_LINE_PLACEHOLDER,
  DUP_LINE_SAMPLE,
  dupRowText,
  dupStatsLine,
  findDuplicateLines,
} from "./dupLine";

const CHECKS = [
  { key: "ignoreCase", label: "忽略大小写" },
  { key: "trim", label: "忽略首尾空格" },
  { key: "onlyDuplicates", label: "只显示重复项" },
] as const;

/** 重复行查找: lines counted by how often they occur, live. */
export default function DupLineTool(_: ToolProps) {
  const [text, setText] = useState("");
  const [options, setOptions] = useState(DUP_LINE_DEFAULTS);
  const outcome = findDuplicateLines(text, options);
  return (
    <ToolFrame>
      <ToolTextArea aria-label="多行文本" placeholder={DUP_LINE_PLACEHOLDER} value={text} onChange={(event) => setText(event.target.value)} />
      <ToolCheckboxes options={CHECKS} values={options} onChange={setOptions} />
      <ToolButtonRow>
        <ToolSecondaryButton onClick={() => setText(DUP_LINE_SAMPLE)}>示例</ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => setText("")}>清空</ToolSecondaryButton>
        <ToolCopyButton primary label="复制结果" text={outcome.ok ? outcome.summaryText : ""} disabled={!outcome.ok} />
      </ToolButtonRow>
      {outcome.ok ? (
        <>
          <ToolNote>{dupStatsLine(outcome)}</ToolNote>
          <ToolResultBox label="重复行" className="max-h-64 overflow-auto">
            {options.onlyDuplicates && !outcome.hasDuplicates ? outcome.summaryText : outcome.rows.map(dupRowText).join("\n")}
          </ToolResultBox>
        </>
      ) : (
        <ToolError message={outcome.error} />
      )}
    </ToolFrame>
  );
}
