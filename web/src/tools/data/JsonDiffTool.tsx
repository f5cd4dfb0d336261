import { useState } from "react";
import { ToolCopyButton } from "@/tools/kit";
import { ToolResultBox, ToolTextArea } from "../kit/fields";
import { usePrefilledInput, type ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { DEFAULT_JSON_DIFF, JSON_DIFF_INTRO, jsonDiff } from "./jsonDiff";

/** Differences between two JSON documents by path, following every change. */
export default function JsonDiffTool({ initialInput }: ToolProps) {
  const [left, setLeft] = usePrefilledInput(initialInput || DEFAULT_JSON_DIFF.left);
  const [right, setRight] = useState(DEFAULT_JSON_DIFF.right);
  const diff = jsonDiff(left, right);
  return (
    <ToolFrame>
      <ToolNote>{JSON_DIFF_INTRO}</ToolNote>
      <div className="grid grid-cols-2 gap-2">
        <ToolTextArea aria-label="左侧 JSON" placeholder="左侧 JSON" value={left} onChange={(e) => setLeft(e.target.value)} />
        <ToolTextArea aria-label="右侧 JSON" placeholder="右侧 JSON" value={right} onChange={(e) => setRight(e.target.value)} />
      </div>
      {diff.ok ? (
        <>
          <ToolButtonRow>
            <span className="text-vantu-t2 text-vantu-memo-ink">{diff.summary}</span>
            <ToolCopyButton text={diff.copyText} label="复制差异" disabled={diff.differences.length === 0} />
          </ToolButtonRow>
          {diff.differences.length ? (
            <ul aria-label="差异" className="m-0 list-none p-0 font-mono text-vantu-t4 select-text">
              {diff.differences.map((d, i) => (
                <li key={i}>{d.message}</li>
              ))}
            </ul>
          ) : null}
          <div className="grid grid-cols-2 gap-2">
            <ToolResultBox label="左侧">{diff.left}</ToolResultBox>
            <ToolResultBox label="右侧">{diff.right}</ToolResultBox>
          </div>
        </>
      ) : (
        <ToolError message={diff.error} />
      )}
    </ToolFrame>
  );
}
