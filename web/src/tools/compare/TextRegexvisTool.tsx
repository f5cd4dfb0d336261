import { useState } from "react";
import {
  TextField,
  ToolButtonRow,
  ToolCopyButton,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolResultBox,
  ToolSecondaryButton,
  type ToolProps,
} from "@/tools/kit";
import { errorHighlight, groupSummaryLine, outlineText, REGEXVIS_DEFAULT, regexOutline } from "./textRegexvis";

/** 正则可视化: the pattern's tokens and groups as an indented outline, live. */
export default function TextRegexvisTool(_: ToolProps) {
  const [pattern, setPattern] = useState(REGEXVIS_DEFAULT);
  const outline = regexOutline(pattern);
  const text = outline.ok ? outlineText(outline.tokens) : "";
  return (
    <ToolFrame>
      <TextField
        label="正则模式"
        placeholder="例如 (?<name>\w+)"
        className="min-w-0 flex-1 font-mono"
        value={pattern}
        onChange={setPattern}
      />
      {outline.ok ? (
        <>
          <ToolNote>{groupSummaryLine(outline.groupCount, outline.namedGroups)}</ToolNote>
          <ToolResultBox label="结构" className="max-h-72 overflow-auto">
            {text || "（空模式）"}
          </ToolResultBox>
        </>
      ) : (
        <>
          <ToolError message={outline.error} />
          <PositionLine pattern={pattern} position={outline.position} />
        </>
      )}
      <ToolButtonRow>
        <ToolCopyButton primary label="复制结构" text={text} />
        <ToolSecondaryButton onClick={() => setPattern(REGEXVIS_DEFAULT)}>示例</ToolSecondaryButton>
      </ToolButtonRow>
    </ToolFrame>
  );
}

function PositionLine({ pattern, position }: { pattern: string; position: number }) {
  const { before, mark, after } = errorHighlight(pattern, position);
  return (
    <p className="m-0 text-vantu-t4 text-vantu-memo-ink-muted">
      位置 {position} ·{" "}
      <span className="font-mono">
        {before}
        <mark className="rounded bg-[color-mix(in_srgb,var(--vantu-error)_25%,transparent)] text-vantu-error">{mark}</mark>
        {after}
      </span>
    </p>
  );
}
