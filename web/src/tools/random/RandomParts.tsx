import { useState, type ReactNode } from "react";
import {
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  useCopyStatus,
} from "@/tools/kit";
import type { Outcome } from "../result";

/**
 * The output of a drawing tool: the last draw's text or error line. Every failure empties the
 * output; every new draw clears the copy word.
 */
export function useDraw<T extends { text: string }>() {
  const [text, setText] = useState("");
  const [error, setError] = useState("");
  const copyStatus = useCopyStatus();
  const show = (outcome: Outcome<T>): T | null => {
    copyStatus.clear();
    setError(outcome.ok ? "" : outcome.error);
    setText(outcome.ok ? outcome.text : "");
    return outcome.ok ? outcome : null;
  };
  return { text, error, show, copyStatus };
}

/** The draw button, "复制" with its word, the error line, an optional note and the result. */
export function DrawControls({
  action,
  onDraw,
  draw,
  note,
}: {
  action: string;
  onDraw: () => void;
  draw: Pick<ReturnType<typeof useDraw>, "text" | "error" | "copyStatus">;
  note?: ReactNode;
}) {
  const { text, error, copyStatus } = draw;
  return (
    <>
      <ToolButtonRow>
        <ToolPrimaryButton onClick={onDraw}>{action}</ToolPrimaryButton>
        <ToolSecondaryButton onClick={() => copyStatus.copy(text)}>复制</ToolSecondaryButton>
        <ToolCopyStatus status={copyStatus.status} />
      </ToolButtonRow>
      <ToolError message={error} />
      {note}
      {text ? <ToolResultBox label="结果">{text}</ToolResultBox> : null}
    </>
  );
}
