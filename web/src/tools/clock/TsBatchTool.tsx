import { useState } from "react";
import {
  TextAreaField,
  ToolButtonRow,
  ToolCopyButton,
  ToolFrame,
  ToolNote,
  ToolOptions,
  ToolSecondaryButton,
  ToolTable,
  type ToolProps,
} from "@/tools/kit";
import { BATCH_EMPTY, BATCH_MODES, BATCH_NOTE, BATCH_SAMPLES, batchConvert, type BatchMode, type BatchRow } from "./tsBatch";

function cells(row: BatchRow, mode: BatchMode) {
  const kind = row.error || row.kind;
  const numbers = mode === "date2ts" ? [row.seconds ?? "", row.millis ?? ""] : [];
  return [row.raw, kind, ...numbers, row.utc, row.shanghai, row.iso];
}

/** 批量时间戳: many timestamps or dates at once, live; bad lines stay in their rows. */
export default function TsBatchTool(_: ToolProps) {
  const [mode, setMode] = useState<BatchMode>("ts2date");
  const [text, setText] = useState(BATCH_SAMPLES.ts2date);
  const { rows, tsv } = batchConvert(text, mode);
  const head = ["原始值", "类型", ...(mode === "date2ts" ? ["秒", "毫秒"] : []), "UTC", "本地(上海)", "ISO"];
  return (
    <ToolFrame>
      <ToolOptions label="转换方向" options={BATCH_MODES} value={mode} onChange={setMode} />
      <TextAreaField label="每行一个" value={text} onChange={(event) => setText(event.target.value)} />
      <ToolNote>{BATCH_NOTE}</ToolNote>
      <ToolButtonRow>
        <ToolSecondaryButton onClick={() => setText(BATCH_SAMPLES[mode])}>示例</ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => setText("")}>清空</ToolSecondaryButton>
        <ToolCopyButton primary label="复制 TSV" text={tsv} />
      </ToolButtonRow>
      {rows.length ? (
        <ToolTable
          label="转换结果"
          className="font-mono"
          head={head}
          rows={rows.map((row, i) => ({ key: String(i), cells: cells(row, mode), tone: row.error ? "error" : undefined }))}
        />
      ) : (
        <ToolNote>{BATCH_EMPTY}</ToolNote>
      )}
    </ToolFrame>
  );
}
