import { useState } from "react";
import {
  TextAreaField,
  ToolButtonRow,
  ToolFrame,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import { diffBlocks, type DiffKind } from "./textDiff";

const INK: Record<DiffKind, string> = {
  add: "text-vantu-success",
  remove: "text-vantu-error",
  equal: "text-vantu-memo-ink",
};

/** Diff 对比: once compared, the line difference follows every edit until "清空". */
export default function TextDiffTool({ initialInput }: ToolProps) {
  const [original, setOriginal] = usePrefilledInput(initialInput);
  const [other, setOther] = useState("");
  const [compared, setCompared] = useState(false);
  return (
    <ToolFrame>
      <div className="grid gap-3 sm:grid-cols-2">
        <TextAreaField label="原文" placeholder="粘贴原文" value={original} onChange={(event) => setOriginal(event.target.value)} />
        <TextAreaField label="对照" placeholder="粘贴要对照的文本" value={other} onChange={(event) => setOther(event.target.value)} />
      </div>
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => setCompared(true)}>对比</ToolPrimaryButton>
        <ToolSecondaryButton
          onClick={() => {
            setOriginal("");
            setOther("");
            setCompared(false);
          }}
        >
          清空
        </ToolSecondaryButton>
      </ToolButtonRow>
      {compared ? (
        <ToolResultBox label="差异" className="min-h-24 overflow-auto">
          {diffBlocks(original, other).map((block, i) => (
            <span key={i} data-kind={block.kind} className={INK[block.kind]}>
              {block.text}
            </span>
          ))}
        </ToolResultBox>
      ) : null}
    </ToolFrame>
  );
}
