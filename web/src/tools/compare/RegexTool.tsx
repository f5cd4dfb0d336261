import { useState } from "react";
import { ToolError, ToolFrame, ToolNote, ToolTextArea, type ToolProps } from "@/tools/kit";
import { REGEX_DEFAULTS, regexMatches } from "./regex";

/** 正则测试: every match of the pattern, live. */
export default function RegexTool(_: ToolProps) {
  const [pattern, setPattern] = useState(REGEX_DEFAULTS.pattern);
  const [flags, setFlags] = useState(REGEX_DEFAULTS.flags);
  const [text, setText] = useState(REGEX_DEFAULTS.text);
  const outcome = regexMatches(pattern, flags, text);
  return (
    <ToolFrame>
      <div className="flex gap-2">
        <input
          aria-label="正则"
          className="vantu-field min-w-0 flex-1 font-mono"
          value={pattern}
          onChange={(event) => setPattern(event.target.value)}
        />
        <input aria-label="标志" className="vantu-field w-20 font-mono" value={flags} onChange={(event) => setFlags(event.target.value)} />
      </div>
      <ToolTextArea aria-label="待匹配文本" placeholder="待匹配文本" value={text} onChange={(event) => setText(event.target.value)} />
      {outcome.ok ? <ToolNote tone="primary">{outcome.line}</ToolNote> : <ToolError message={outcome.error} />}
    </ToolFrame>
  );
}
