// 统计量: count, sum, mean, median, modes, range, variance and standard deviation.
import { useState } from "react";
import {
  TextAreaField,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolOptions,
  ToolPrimaryButton,
  ToolResultBox,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { basicStats, STAT_DEFAULT, STAT_LABEL, STAT_MODES, statLines, type StatMode } from "./statBasic";

export default function StatBasicTool(_props: ToolProps) {
  const [text, setText] = useState(STAT_DEFAULT);
  const [mode, setMode] = useState<StatMode>("population");
  const { status, copy } = useCopyStatus();
  const result = basicStats(text, mode);
  return (
    <ToolFrame className="max-w-2xl">
      <TextAreaField label={STAT_LABEL} value={text} onChange={setText} />
      <ToolOptions label="口径" options={STAT_MODES} value={mode} onChange={setMode} />
      {result.ok ? (
        <>
          <ToolResultBox label="结果">{statLines(result).join("\n")}</ToolResultBox>
          <ToolPrimaryButton className="self-start" onClick={() => copy(result.summaryText)}>
            复制结论
          </ToolPrimaryButton>
          <ToolCopyStatus status={status} />
        </>
      ) : (
        <ToolError message={result.error} />
      )}
    </ToolFrame>
  );
}
