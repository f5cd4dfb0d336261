import { useState } from "react";
import {
  ToolButtonRow,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  ToolTextArea,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { STRIP_BLANK_PLACEHOLDER, stripBlankLines } from "./stripBlank";

/** 文本去空行: a live preview, and one button that keeps the result and copies it. */
export default function StripBlankTool(_: ToolProps) {
  const [text, setText] = useState("");
  const { status, copy, clear } = useCopyStatus();
  const result = stripBlankLines(text);
  return (
    <ToolFrame>
      <ToolTextArea aria-label="文本" placeholder={STRIP_BLANK_PLACEHOLDER} value={text} onChange={(event) => setText(event.target.value)} />
      <ToolButtonRow>
        <ToolSecondaryButton
          onClick={() => {
            setText("");
            clear();
          }}
        >
          清空
        </ToolSecondaryButton>
        <ToolPrimaryButton
          onClick={() => {
            setText(result);
            void copy(result);
          }}
        >
          去掉空行并复制
        </ToolPrimaryButton>
        {status ? <ToolNote>{status}</ToolNote> : null}
      </ToolButtonRow>
      <ToolResultBox label="预览" className="min-h-24">
        {result}
      </ToolResultBox>
    </ToolFrame>
  );
}
