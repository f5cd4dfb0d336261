import { useState } from "react";
import {
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolCopyList,
  ToolNote,
  ToolPrimaryButton,
  ToolSecondaryButton,
  ToolTextArea,
  useCopyStatus,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import { garbleCandidates, garbleReliable, garbleScoreText } from "./garble";

/** 乱码修复: decodes the bytes behind mis-decoded text with each candidate encoding, best first. */
export default function GarbleTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [error, setError] = useState("");
  const { status, copy, clear } = useCopyStatus();

  // An empty box has nothing to repair: no list and no verdict until something is typed.
  const candidates = input ? garbleCandidates(input) : [];
  const repair = () => {
    clear();
    setError(input.trim() ? "" : "请粘贴疑似乱码文本");
  };
  return (
    <ToolFrame>
      <ToolTextArea
        aria-label="乱码文本"
        rows={Math.max(3, input.split("\n").length)} // grows with its lines
        placeholder="例如 ä¸æ–‡ 或 ÖÐÎÄ"
        value={input}
        onChange={(e) => setInput(e.target.value)}
      />
      <ToolButtonRow>
        <ToolPrimaryButton onClick={repair}>尝试修复</ToolPrimaryButton>
        <ToolSecondaryButton
          onClick={() => {
            setInput("");
            setError("");
            clear();
          }}
        >
          清空
        </ToolSecondaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
      {input && !garbleReliable(candidates) ? <ToolError message="无法可靠还原" /> : null}
      <ToolCopyList
        label="候选"
        items={candidates.map((c) => ({ key: c.encoding, caption: `${c.encoding} · 分数 ${garbleScoreText(c.score)}`, text: c.text }))}
        onCopy={copy}
      />
      <ToolCopyStatus status={status} tone="primary" />
      <ToolNote>只能修复「编码错配」类乱码，不能修复已丢失的信息</ToolNote>
    </ToolFrame>
  );
}
