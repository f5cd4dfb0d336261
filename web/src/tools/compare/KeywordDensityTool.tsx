import { useState } from "react";
import {
  TextAreaField,
  ToolButtonRow,
  ToolCopyButton,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolTable,
  type ToolProps,
} from "@/tools/kit";
import { keywordDensity } from "./keywordDensity";

/** 关键词密度: token counts and densities, live. */
export default function KeywordDensityTool(_: ToolProps) {
  const [text, setText] = useState("");
  const [keywords, setKeywords] = useState("");
  const outcome = keywordDensity(text, keywords);
  return (
    <ToolFrame>
      <TextAreaField label="正文" placeholder="粘贴要分析的文本" value={text} onChange={(event) => setText(event.target.value)} />
      <TextAreaField
        label="指定关键词（可选，逗号/换行；空则自动 Top 20）"
        value={keywords}
        onChange={(event) => setKeywords(event.target.value)}
      />
      {outcome.ok ? (
        <>
          <ToolNote>总词数：{outcome.totalTokens}</ToolNote>
          <ToolTable
            label="关键词"
            head={["词", "次数", "密度%", "首现"]}
            rows={outcome.rows.map((row, i) => ({
              key: `${i}:${row.word}`,
              cells: [row.word, row.count, row.densityText, row.firstIndex >= 0 ? row.firstIndex : "-"],
            }))}
          />
          <ToolButtonRow>
            <ToolCopyButton primary label="复制结果" text={outcome.summaryText} />
          </ToolButtonRow>
        </>
      ) : (
        <ToolError message={outcome.error} />
      )}
    </ToolFrame>
  );
}
