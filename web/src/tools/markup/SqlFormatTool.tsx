import { useState } from "react";
import { ToolSecondaryButton } from "../kit/buttons";
import { SelectField, ToolCopyButton } from "@/tools/kit";
import { ToolResultBox, ToolTextArea } from "../kit/fields";
import { usePrefilledInput, type ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { DEFAULT_SQL_OPTIONS, formatSql, SQL_INTRO, SQL_SAMPLE, type SqlOptions } from "./sqlFormat";

const INDENTS = [
  { id: "2", label: "2 空格" },
  { id: "4", label: "4 空格" },
] as const;
const CASES = [
  { id: "upper", label: "大写" },
  { id: "lower", label: "小写" },
] as const;

/** A simple SQL formatter: a line per clause, keyword case, as it is typed. */
export default function SqlFormatTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [options, setOptions] = useState<SqlOptions>(DEFAULT_SQL_OPTIONS);
  const result = formatSql(input, options);
  const output = result.ok ? result.output : "";
  return (
    <ToolFrame>
      <ToolNote>{SQL_INTRO}</ToolNote>
      <ToolTextArea
        aria-label="SQL"
        placeholder="粘贴 SQL"
        className="min-h-32"
        value={input}
        onChange={(event) => setInput(event.target.value)}
      />
      <ToolButtonRow>
        <SelectField
          label="缩进"
          value={String(options.indent) as "2" | "4"}
          options={INDENTS}
          onChange={(v) => setOptions((o) => ({ ...o, indent: v === "4" ? 4 : 2 }))}
        />
        <SelectField
          label="关键字"
          value={options.keywordCase}
          options={CASES}
          onChange={(keywordCase) => setOptions((o) => ({ ...o, keywordCase }))}
        />
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolSecondaryButton onClick={() => setInput(SQL_SAMPLE)}>示例</ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => setInput("")}>清空</ToolSecondaryButton>
        <ToolCopyButton text={output} />
      </ToolButtonRow>
      <ToolError message={result.ok ? "" : result.error} />
      {output ? <ToolResultBox label="格式化结果">{output}</ToolResultBox> : null}
    </ToolFrame>
  );
}
