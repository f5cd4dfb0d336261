// 基础代谢: basal metabolic rate by the Mifflin–St Jeor equation.
import { useState } from "react";
import { ToolCopyResult, ToolError, ToolFrame, ToolNote, useCopyStatus, type ToolProps } from "@/tools/kit";
import { BodyFields, BodyHints } from "./BodyFields";
import { BMR_NOTES, BODY_DEFAULTS, bmrView } from "./bmr";

export default function BmrTool(_props: ToolProps) {
  const [body, setBody] = useState(BODY_DEFAULTS);
  const copier = useCopyStatus();
  const view = bmrView(body);
  return (
    <ToolFrame className="max-w-2xl">
      <BodyFields body={body} onChange={setBody} />
      {view.ok ? (
        <>
          <BodyHints hints={view.hints} />
          <ToolCopyResult text={view.line} copyText={view.copyText} copyLabel="复制" copier={copier}>
            <ToolNote>{view.formula}</ToolNote>
            <ToolNote>{BMR_NOTES.resting}</ToolNote>
          </ToolCopyResult>
        </>
      ) : (
        <ToolError message={view.error} />
      )}
      <ToolNote>{BMR_NOTES.disclaimer}</ToolNote>
    </ToolFrame>
  );
}
