// 基础代谢: basal metabolic rate by the Mifflin–St Jeor equation.
import { useState } from "react";
import {
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolResultBox,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { BodyFields, BodyHints } from "./BodyFields";
import { BMR_NOTES, BODY_DEFAULTS, bmrView } from "./bmr";

export default function BmrTool(_props: ToolProps) {
  const [body, setBody] = useState(BODY_DEFAULTS);
  const { status, copy } = useCopyStatus();
  const view = bmrView(body);
  return (
    <ToolFrame className="max-w-2xl">
      <BodyFields body={body} onChange={setBody} />
      {view.ok ? (
        <>
          <BodyHints hints={view.hints} />
          <ToolResultBox label="结果">{view.line}</ToolResultBox>
          <ToolNote>{view.formula}</ToolNote>
          <ToolNote>{BMR_NOTES.resting}</ToolNote>
          <ToolPrimaryButton className="self-start" onClick={() => copy(view.copyText)}>
            复制
          </ToolPrimaryButton>
          <ToolCopyStatus status={status} />
        </>
      ) : (
        <ToolError message={view.error} />
      )}
      <ToolNote>{BMR_NOTES.disclaimer}</ToolNote>
    </ToolFrame>
  );
}
