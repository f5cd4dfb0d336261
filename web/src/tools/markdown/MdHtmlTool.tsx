import { useEffect, useRef, useState } from "react";
import {
  TextAreaField,
  ToolButtonRow,
  ToolCopyButton,
  ToolFrame,
  ToolNote,
  ToolOptions,
  ToolPrimaryButton,
  ToolSecondaryButton,
  type ToolProps,
} from "@/tools/kit";
import { htmlToMarkdown, markdownToHtml, MD_DIRECTIONS, MD_HTML_NOTE, MD_HTML_SAMPLES, type MdDirection } from "./mdHtml";

/** Markdown ↔ HTML: converts on "转换"; only the latest conversion shows. */
export default function MdHtmlTool(_: ToolProps) {
  const [direction, setDirection] = useState<MdDirection>("md2html");
  const [input, setInput] = useState("");
  const [output, setOutput] = useState("");
  // A new key clears the copy word.
  const [copyKey, setCopyKey] = useState(0);
  const latest = useRef(0);
  useEffect(() => () => void latest.current++, []);

  const convert = async () => {
    const attempt = ++latest.current;
    if (direction === "md2html") {
      setOutput(markdownToHtml(input));
      return;
    }
    try {
      const markdown = await htmlToMarkdown(input);
      if (attempt === latest.current) setOutput(markdown);
    } catch {
      // The converter's chunk did not load: the output stays as it was.
    }
  };
  const switchTo = (next: MdDirection) => {
    latest.current++;
    setDirection(next);
    setCopyKey((k) => k + 1);
  };
  const placeholder = MD_DIRECTIONS.find((d) => d.id === direction)?.placeholder;

  return (
    <ToolFrame>
      <ToolOptions label="方向" options={MD_DIRECTIONS} value={direction} onChange={switchTo} />
      <div className="grid gap-3 sm:grid-cols-2">
        <TextAreaField
          label="输入"
          placeholder={placeholder}
          className="[&_textarea]:min-h-48"
          value={input}
          onChange={(event) => setInput(event.target.value)}
        />
        <TextAreaField label="输出（只读）" placeholder="转换结果" className="[&_textarea]:min-h-48" readOnly value={output} />
      </div>
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => void convert()}>转换</ToolPrimaryButton>
        <ToolSecondaryButton
          onClick={() => {
            switchTo(direction === "md2html" ? "html2md" : "md2html");
            setInput(output);
            setOutput(input);
          }}
        >
          交换
        </ToolSecondaryButton>
        <ToolSecondaryButton
          onClick={() => {
            latest.current++;
            setInput("");
            setOutput("");
          }}
        >
          清空
        </ToolSecondaryButton>
        <ToolCopyButton key={copyKey} label="复制结果" text={output} />
        <ToolSecondaryButton
          onClick={() => {
            latest.current++;
            setInput(MD_HTML_SAMPLES[direction]);
            setOutput("");
          }}
        >
          载入示例
        </ToolSecondaryButton>
      </ToolButtonRow>
      <ToolNote>{MD_HTML_NOTE}</ToolNote>
    </ToolFrame>
  );
}
