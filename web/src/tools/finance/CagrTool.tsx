// 年化收益率: total return, CAGR and the rule of 72.
import { useState } from "react";
import { DecimalField, ToolCopyResult, ToolError, ToolFrame, ToolNote, useCopyStatus, type ToolProps } from "@/tools/kit";
import { CAGR_DEFAULTS, CAGR_LABELS, CAGR_NOTES, cagrLines, cagrReturn } from "./cagr";

export default function CagrTool(_props: ToolProps) {
  const [input, setInput] = useState(CAGR_DEFAULTS);
  const copier = useCopyStatus();
  const set = (patch: Partial<typeof input>) => setInput((s) => ({ ...s, ...patch }));
  const result = cagrReturn(input);
  const lines = result.ok ? cagrLines(result) : [];
  return (
    <ToolFrame className="max-w-2xl">
      <DecimalField label={CAGR_LABELS.start} value={input.start} onChange={(start) => set({ start })} />
      <DecimalField label={CAGR_LABELS.end} value={input.end} onChange={(end) => set({ end })} />
      <DecimalField label={CAGR_LABELS.years} value={input.years} onChange={(years) => set({ years })} />
      {result.ok ? (
        // Without a doubling time the last line is a note, not a figure.
        <ToolCopyResult
          text={(result.doubleYears !== null ? lines : lines.slice(0, -1)).join("\n")}
          copyText={result.summaryText}
          copyLabel="复制结论"
          copier={copier}
        >
          {result.doubleYears === null ? <ToolNote>{CAGR_NOTES.noDoubling}</ToolNote> : null}
        </ToolCopyResult>
      ) : (
        <ToolError message={result.error} />
      )}
      <ToolNote>{CAGR_NOTES.formula}</ToolNote>
    </ToolFrame>
  );
}
