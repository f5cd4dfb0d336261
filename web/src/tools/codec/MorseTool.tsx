import { useState } from "react";
import {
  ToolButtonRow,
  ToolCopyStatus,
  ToolFrame,
  ToolOptions,
  ToolPrimaryButton,
  ToolResultBox,
  ToolTextArea,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { convertMorse, type MorseDirection } from "./morse";

const DIRECTIONS = [
  { id: "to", label: "文字转摩斯" },
  { id: "from", label: "摩斯转文字" },
] as const;

/** 摩斯密码: letters and digits to International Morse code and back, live. */
export default function MorseTool(_props: ToolProps) {
  const [direction, setDirection] = useState<MorseDirection>("to");
  const [text, setText] = useState("SOS");
  const { status, copy } = useCopyStatus();
  const result = convertMorse(text, direction);
  return (
    <ToolFrame>
      <ToolOptions label="方向" options={DIRECTIONS} value={direction} onChange={setDirection} />
      <ToolTextArea
        aria-label="输入"
        placeholder={direction === "to" ? "字母和数字" : "用空格分开，词之间用 /"}
        value={text}
        onChange={(e) => setText(e.target.value)}
      />
      <ToolResultBox label="结果" className="min-h-[2.5rem]">
        {result}
      </ToolResultBox>
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => copy(result)}>复制</ToolPrimaryButton>
        <ToolCopyStatus status={status} />
      </ToolButtonRow>
    </ToolFrame>
  );
}
