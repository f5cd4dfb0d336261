import { useState } from "react";
import {
  TextAreaField,
  ToolButtonRow,
  ToolCheckbox,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  type ToolProps,
} from "@/tools/kit";
import { SIMILARITY_NOTE, SIMILARITY_SAMPLE, similarityLines, textSimilarity } from "./similarity";

type Shown = { lines: string[] } | { error: string } | null;

/** 文本相似度: computed on "计算"; the result stays until the next "计算" or "示例". */
export default function SimilarityTool(_: ToolProps) {
  const [a, setA] = useState("");
  const [b, setB] = useState("");
  const [ignoreCase, setIgnoreCase] = useState(false);
  const [ignoreSpace, setIgnoreSpace] = useState(false);
  const [shown, setShown] = useState<Shown>(null);
  const compute = () => {
    const outcome = textSimilarity(a, b, { ignoreCase, ignoreSpace });
    setShown(outcome.ok ? { lines: similarityLines(outcome) } : { error: outcome.error });
  };
  return (
    <ToolFrame>
      <div className="grid gap-3 sm:grid-cols-2">
        <TextAreaField label="文本 A" placeholder="第一段文本" value={a} onChange={(event) => setA(event.target.value)} />
        <TextAreaField label="文本 B" placeholder="第二段文本" value={b} onChange={(event) => setB(event.target.value)} />
      </div>
      <ToolButtonRow>
        <ToolCheckbox label="忽略大小写" checked={ignoreCase} onChange={setIgnoreCase} />
        <ToolCheckbox label="忽略空白" checked={ignoreSpace} onChange={setIgnoreSpace} />
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton onClick={compute}>计算</ToolPrimaryButton>
        <ToolSecondaryButton
          onClick={() => {
            setA(SIMILARITY_SAMPLE.a);
            setB(SIMILARITY_SAMPLE.b);
            setShown(null);
          }}
        >
          示例
        </ToolSecondaryButton>
      </ToolButtonRow>
      {shown && "error" in shown ? <ToolError message={shown.error} /> : null}
      {shown && "lines" in shown ? <ToolResultBox label="结果">{shown.lines.join("\n")}</ToolResultBox> : null}
      <ToolNote>{SIMILARITY_NOTE}</ToolNote>
    </ToolFrame>
  );
}
