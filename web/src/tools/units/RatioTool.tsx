// 比例分配: split a total by a ratio, to the cent.
import { useState } from "react";
import { DecimalField, GrowingTextAreaField, ToolCopyResult, ToolError, ToolFrame, useCopyStatus, type ToolProps } from "@/tools/kit";
import { RATIO_DEFAULTS, ratioLines, splitByRatio, type RatioRecord } from "./ratio";

function ratioText(record: RatioRecord): string {
  const lines = ratioLines(record);
  return [lines.header, ...lines.shares, lines.total].join("\n");
}

export default function RatioTool(_props: ToolProps) {
  const [total, setTotal] = useState(RATIO_DEFAULTS.total);
  const [ratio, setRatio] = useState(RATIO_DEFAULTS.ratio);
  const copier = useCopyStatus();
  const result = splitByRatio(total, ratio);
  return (
    <ToolFrame className="max-w-2xl">
      <DecimalField label="总额" value={total} onChange={setTotal} />
      <GrowingTextAreaField label="比例（如 3:2:1，或每行「名称 权重」）" minRows={2} value={ratio} onChange={setRatio} />
      {result.ok ? (
        <ToolCopyResult text={ratioText(result)} copyText={result.summaryText} copyLabel="复制结果" copier={copier} />
      ) : (
        <ToolError message={result.error} />
      )}
    </ToolFrame>
  );
}
