// 欧姆定律: from two of voltage, current, resistance and power, the other two.
import { useState } from "react";
import {
  DecimalField,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolResultBox,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { OHM_NOTE, OHM_QUANTITIES, ohmSolve, type OhmKey } from "./ohm";

const EMPTY: Record<OhmKey, string> = { v: "", i: "", r: "", p: "" };

export default function OhmTool(_props: ToolProps) {
  const [texts, setTexts] = useState(EMPTY);
  const { status, copy } = useCopyStatus();
  const result = ohmSolve(texts);
  return (
    <ToolFrame className="max-w-2xl">
      <ToolNote>{OHM_NOTE}</ToolNote>
      {OHM_QUANTITIES.map((q) => (
        <DecimalField key={q.key} label={q.fieldLabel} value={texts[q.key]} onChange={(t) => setTexts((s) => ({ ...s, [q.key]: t }))} />
      ))}
      {result.ok ? (
        <>
          <ToolResultBox label="结果">{result.text}</ToolResultBox>
          {result.negativeNote ? <ToolNote>{result.negativeNote}</ToolNote> : null}
          <ToolPrimaryButton className="self-start" onClick={() => copy(result.text)}>
            复制结果
          </ToolPrimaryButton>
          <ToolCopyStatus status={status} />
        </>
      ) : (
        <ToolError message={result.error} />
      )}
    </ToolFrame>
  );
}
