import { useState } from "react";
import { ToolSecondaryButton } from "../kit/buttons";
import { SelectField, ToolCopyButton } from "@/tools/kit";
import { ToolTextArea } from "../kit/fields";
import { usePrefilledInput, type ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { minifyAssets, MINIFY_INTRO, MINIFY_SAMPLE, type AssetType } from "./assetsMinify";

const TYPES = [
  { id: "html", label: "HTML" },
  { id: "css", label: "CSS" },
  { id: "js", label: "JS" },
] as const;

/** Conservative HTML, CSS and JS minifying with the bytes saved, as it is typed. */
export default function AssetsMinifyTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput || MINIFY_SAMPLE.text);
  const [type, setType] = useState<AssetType>(MINIFY_SAMPLE.type);
  const result = minifyAssets(type, input);
  const output = result?.output ?? "";
  return (
    <ToolFrame>
      <ToolNote>{MINIFY_INTRO}</ToolNote>
      <ToolButtonRow>
        <SelectField label="类型" value={type} options={TYPES} onChange={setType} />
        <ToolCopyButton text={output} label="复制结果" link />
      </ToolButtonRow>
      <ToolTextArea
        aria-label="源码"
        className="min-h-32"
        value={input}
        onChange={(event) => setInput(event.target.value)}
      />
      {result ? <ToolNote>{result.statLine}</ToolNote> : null}
      <ToolTextArea aria-label="压缩结果" readOnly className="min-h-24" value={output} />
      <ToolButtonRow>
        <ToolSecondaryButton
          onClick={() => {
            setType(MINIFY_SAMPLE.type);
            setInput(MINIFY_SAMPLE.text);
          }}
        >
          填入样例
        </ToolSecondaryButton>
      </ToolButtonRow>
    </ToolFrame>
  );
}
