import { useState } from "react";
import type { ToolProps } from "../kit/toolContract";
import { ToolFrame, ToolNote } from "../kit/ToolFrame";
import { DEFAULT_CRON, explainCron } from "./cron";

/** Explains a cron expression field by field and gives its next run, as it is typed. */
export default function CronTool(_props: ToolProps) {
  const [expression, setExpression] = useState(DEFAULT_CRON);
  const explained = explainCron(expression, new Date());
  return (
    <ToolFrame>
      <input
        aria-label="Cron 表达式"
        className="vantu-field font-mono"
        value={expression}
        onChange={(event) => setExpression(event.target.value)}
      />
      {"hint" in explained ? (
        <ToolNote>{explained.hint}</ToolNote>
      ) : (
        <div aria-label="解释" className="flex flex-col gap-1 text-vantu-t2 text-vantu-memo-ink">
          <p className="m-0 font-medium">{explained.nextLine}</p>
          {explained.fieldLines.map((line) => (
            <p key={line} className="m-0 font-mono">
              {line}
            </p>
          ))}
        </div>
      )}
    </ToolFrame>
  );
}
