import { useState } from "react";
import { ToolCopyStatus, ToolButtonRow, ToolFrame, ToolResultBox, ToolSecondaryButton, ToolTextArea, useCopyStatus, type ToolProps } from "@/tools/kit";
import { TABLE_SAMPLE, tableToMarkdown } from "./tableMarkdown";

/** Table text copied from a sheet becomes a Markdown table as the user types; no prefill is taken. */
export default function TableMarkdownTool(_props: ToolProps) {
  const [input, setInput] = useState(TABLE_SAMPLE);
  const { status, copy } = useCopyStatus();
  const markdown = tableToMarkdown(input);
  return (
    <ToolFrame>
      <ToolTextArea aria-label="表格文本" value={input} onChange={(e) => setInput(e.target.value)} />
      <ToolResultBox label="Markdown">{markdown}</ToolResultBox>
      <ToolButtonRow>
        <ToolSecondaryButton onClick={() => copy(markdown)}>复制 Markdown</ToolSecondaryButton>
        <ToolCopyStatus status={status} />
      </ToolButtonRow>
    </ToolFrame>
  );
}
