import { useEffect, useState } from "react";
import {
  ToolCopyStatus,
  SelectField,
  ToolButtonRow,
  ToolCheckbox,
  ToolError,
  ToolFrame,
  ToolResultBox,
  ToolSecondaryButton,
  ToolTextArea,
  useCopyStatus,
  useFilePicker,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import { CSV_ACCEPT, CSV_ALIGNS, CSV_MD_SAMPLE, csvToMarkdown, type CsvAlign } from "./csvMd";

/** CSV as a GFM table, following every change of the text and the options. */
export default function CsvMdTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [header, setHeader] = useState(true);
  const [align, setAlign] = useState<CsvAlign>("left");
  const [result, setResult] = useState({ markdown: "", error: "" });
  const { status, copy, clear } = useCopyStatus();
  const picker = useFilePicker({ accept: CSV_ACCEPT, onFiles: async ([file]) => setInput(await file.text()) });

  useEffect(() => {
    let current = true;
    void csvToMarkdown(input, header, align).then((r) => {
      if (current) setResult(r.ok ? { markdown: r.markdown, error: "" } : { markdown: "", error: r.error });
    });
    return () => {
      current = false;
    };
  }, [input, header, align]);

  return (
    <ToolFrame>
      {picker.input}
      <ToolTextArea aria-label="CSV" placeholder="粘贴 CSV" value={input} onChange={(e) => setInput(e.target.value)} />
      <ToolButtonRow>
        <ToolCheckbox label="首行为表头" checked={header} onChange={setHeader} />
        <SelectField label="对齐" options={CSV_ALIGNS} value={align} onChange={setAlign} className="w-24" />
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolSecondaryButton onClick={picker.open}>选择 .csv</ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => setInput(CSV_MD_SAMPLE)}>示例</ToolSecondaryButton>
        <ToolSecondaryButton
          onClick={() => {
            setInput("");
            clear();
          }}
        >
          清空
        </ToolSecondaryButton>
        <ToolSecondaryButton disabled={!result.markdown} onClick={() => copy(result.markdown)}>
          复制
        </ToolSecondaryButton>
      </ToolButtonRow>
      <ToolCopyStatus status={status} />
      <ToolError message={result.error} />
      {result.markdown ? <ToolResultBox label="Markdown">{result.markdown}</ToolResultBox> : null}
    </ToolFrame>
  );
}
