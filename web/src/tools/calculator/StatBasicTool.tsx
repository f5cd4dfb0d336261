// 统计量: count, sum, mean, median, modes, range, variance and standard deviation.
import { useState } from "react";
import { GrowingTextAreaField, ToolCopyResult, ToolError, ToolFrame, ToolOptions, useCopyStatus, type ToolProps } from "@/tools/kit";
import { basicStats, STAT_DEFAULT, STAT_LABEL, STAT_MODES, statLines, type StatMode } from "./statBasic";

export default function StatBasicTool(_props: ToolProps) {
  const [text, setText] = useState(STAT_DEFAULT);
  const [mode, setMode] = useState<StatMode>("population");
  const copier = useCopyStatus();
  const result = basicStats(text, mode);
  return (
    <ToolFrame className="max-w-2xl">
      <GrowingTextAreaField label={STAT_LABEL} value={text} onChange={setText} />
      <ToolOptions label="口径" options={STAT_MODES} value={mode} onChange={setMode} />
      {result.ok ? (
        <ToolCopyResult text={statLines(result).join("\n")} copyText={result.summaryText} copyLabel="复制结论" copier={copier} />
      ) : (
        <ToolError message={result.error} />
      )}
    </ToolFrame>
  );
}
