import { useState } from "react";
import {
  SelectField,
  ToolButtonRow,
  ToolCheckbox,
  ToolCopyButton,
  ToolError,
  ToolFrame,
  ToolSecondaryButton,
  ToolTextArea,
  type ToolProps,
} from "@/tools/kit";
import { markdownToc, TOC_DEFAULTS, TOC_SAMPLE } from "./mdToc";

const LEVELS = ["1", "2", "3", "4", "5", "6"].map((level) => ({ id: level, label: level }));

/** 目录生成: a nested list of the headings with anchor links, live. */
export default function MdTocTool(_: ToolProps) {
  const [options, setOptions] = useState(TOC_DEFAULTS);
  const [text, setText] = useState("");
  const outcome = markdownToc(text, options);
  const toc = outcome.ok ? outcome.toc : "";
  return (
    <ToolFrame>
      <div className="flex flex-wrap items-center gap-x-4 gap-y-2">
        <SelectField
          label="最大层级"
          className="w-20"
          options={LEVELS}
          value={String(options.maxLevel)}
          onChange={(level) => setOptions({ ...options, maxLevel: Number(level) })}
        />
        <ToolCheckbox
          label="带链接"
          checked={options.withLinks && !options.plainText}
          disabled={options.plainText}
          onChange={(withLinks) => setOptions({ ...options, withLinks })}
        />
        <ToolCheckbox label="纯文本列表" checked={options.plainText} onChange={(plainText) => setOptions({ ...options, plainText })} />
      </div>
      <ToolTextArea
        aria-label="Markdown"
        placeholder="粘贴 Markdown"
        className="min-h-32"
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      {!outcome.ok && text.trim() !== "" ? <ToolError message={outcome.error} /> : null}
      <ToolTextArea aria-label="目录" placeholder="目录输出" readOnly value={toc} />
      <ToolButtonRow>
        <ToolCopyButton primary text={toc} />
        <ToolSecondaryButton onClick={() => setText(TOC_SAMPLE)}>示例</ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => setText("")}>清空</ToolSecondaryButton>
      </ToolButtonRow>
    </ToolFrame>
  );
}
