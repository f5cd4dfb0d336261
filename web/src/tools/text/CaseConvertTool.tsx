import { useState } from "react";
import { TextAreaField, ToolButtonRow, ToolCopyButton, ToolFrame, ToolNote, type ToolProps } from "@/tools/kit";
import { CASE_DEFAULT, CASE_LABELS, caseStyles } from "./caseConvert";

/** 大小写转换: eight case styles of the text, each with its own copy button. */
export default function CaseConvertTool(_: ToolProps) {
  const [text, setText] = useState(CASE_DEFAULT);
  const styles = caseStyles(text);
  return (
    <ToolFrame>
      <TextAreaField label="输入文本" value={text} onChange={(event) => setText(event.target.value)} />
      <ToolButtonRow>
        <ToolCopyButton primary label="一键复制全部" text={styles.allLabeled} />
      </ToolButtonRow>
      {styles.note ? <ToolNote>{styles.note}</ToolNote> : null}
      <ul className="m-0 flex list-none flex-col gap-1 p-0">
        {CASE_LABELS.map(([key, label]) => (
          <li key={key} className="flex min-w-0 items-center gap-3 rounded-vantu-md bg-[var(--vantu-memo-input-bg)] px-3 py-1.5">
            <span className="w-24 shrink-0 text-vantu-t4 text-vantu-memo-ink-muted">{label}</span>
            <output aria-label={label} className="min-w-0 flex-1 truncate font-mono text-vantu-t2 select-text">
              {styles[key] || "—"}
            </output>
            <ToolCopyButton aria-label={`复制 ${label}`} text={styles[key]} />
          </li>
        ))}
      </ul>
    </ToolFrame>
  );
}
