// 欧姆定律: from two of voltage, current, resistance and power, the other two.
import { useState } from "react";
import { DecimalField, ToolCopyResult, ToolError, ToolFrame, ToolNote, useCopyStatus, type ToolProps } from "@/tools/kit";
import { OHM_NOTE, OHM_QUANTITIES, ohmSolve, type OhmKey } from "./ohm";

const EMPTY: Record<OhmKey, string> = { v: "", i: "", r: "", p: "" };

export default function OhmTool(_props: ToolProps) {
  const [texts, setTexts] = useState(EMPTY);
  const copier = useCopyStatus();
  const result = ohmSolve(texts);
  return (
    <ToolFrame className="max-w-2xl">
      <ToolNote>{OHM_NOTE}</ToolNote>
      {OHM_QUANTITIES.map((q) => (
        <DecimalField key={q.key} label={q.fieldLabel} value={texts[q.key]} onChange={(t) => setTexts((s) => ({ ...s, [q.key]: t }))} />
      ))}
      {result.ok ? (
        <ToolCopyResult text={result.text} copyText={result.text} copyLabel="复制结果" copier={copier}>
          {result.negativeNote ? <ToolNote>{result.negativeNote}</ToolNote> : null}
        </ToolCopyResult>
      ) : (
        <ToolError message={result.error} />
      )}
    </ToolFrame>
  );
}
