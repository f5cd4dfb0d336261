// Tools that stand in for real ones in the panel tests.
import { useState } from "react";
import { usePrefilledInput, type ToolProps } from "@/tools/kit";

/** Shows the input it started with and the prefill it is given now. */
export default function ProbeTool({ layout, initialInput }: ToolProps) {
  const [input] = usePrefilledInput(initialInput);
  const [mounted] = useState(() => Date.now());
  return (
    <div data-testid="probe" data-layout={layout} data-mounted={mounted}>
      <output aria-label="工具输入">{input}</output>
    </div>
  );
}

export function BrokenTool(): never {
  throw new Error("the tool broke");
}
