import { useState } from "react";
import {
  TextAreaField,
  TextField,
  ToolButtonRow,
  ToolCheckboxes,
  ToolCopyButton,
  ToolError,
  ToolFieldStack,
  ToolFrame,
  ToolNote,
  ToolSecondaryButton,
  type ToolProps,
} from "@/tools/kit";
import { findReplace, REPLACE_DEFAULTS, replaceCountLine } from "./textReplace";

const CHECKS = [
  { key: "useRegex", label: "正则" },
  { key: "caseSensitive", label: "区分大小写" },
  { key: "wholeWord", label: "全词" },
] as const;

/** 搜索替换: a live preview of every replacement; "应用到原文" keeps it. */
export default function TextReplaceTool(_: ToolProps) {
  const [text, setText] = useState(REPLACE_DEFAULTS.text);
  const [options, setOptions] = useState({
    find: REPLACE_DEFAULTS.find,
    replace: REPLACE_DEFAULTS.replace,
    useRegex: REPLACE_DEFAULTS.useRegex,
    caseSensitive: REPLACE_DEFAULTS.caseSensitive,
    wholeWord: REPLACE_DEFAULTS.wholeWord,
  });
  const outcome = findReplace(text, options);
  return (
    <ToolFrame>
      <TextAreaField label="原文" value={text} onChange={(event) => setText(event.target.value)} />
      <ToolFieldStack>
        <TextField label="查找" className="w-64" value={options.find} onChange={(find) => setOptions({ ...options, find })} />
        <TextField label="替换为" className="w-64" value={options.replace} onChange={(replace) => setOptions({ ...options, replace })} />
      </ToolFieldStack>
      <ToolCheckboxes options={CHECKS} values={options} onChange={setOptions} />
      {outcome.ok ? (
        <>
          <ToolNote>{replaceCountLine(outcome.count)}</ToolNote>
          <TextAreaField label="预览" readOnly value={outcome.output} />
          <ToolButtonRow>
            <ToolCopyButton label="复制结果" text={outcome.output} disabled={outcome.output === "" && outcome.count === 0} />
            <ToolSecondaryButton onClick={() => setText(outcome.output)}>应用到原文</ToolSecondaryButton>
          </ToolButtonRow>
        </>
      ) : (
        <ToolError message={outcome.error} />
      )}
    </ToolFrame>
  );
}
