// 公约数公倍数: GCD, LCM and prime factorisations of up to ten integers.
import { useEffect, useState } from "react";
import {
  GrowingTextAreaField,
  ToolCopyResult,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolResultBox,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { GCD_LCM_DEFAULT, GCD_LCM_LABEL, gcdLcm, gcdLcmLines } from "./gcdLcm";

// Factorising a number of 13 digits or more by trial division can take from milliseconds up to a
// second; such input is worked out once typing pauses instead of on every keystroke.
const LONG_NUMBER = /\d{13}/;
const SETTLE_MS = 300;

function useSettledText(text: string): string {
  const [settled, setSettled] = useState(text);
  const heavy = LONG_NUMBER.test(text);
  useEffect(() => {
    // Light text is shown at once; keeping it here means a heavy edit shows the last result until it settles.
    if (!heavy) {
      setSettled(text);
      return;
    }
    const timer = setTimeout(() => setSettled(text), SETTLE_MS);
    return () => clearTimeout(timer);
  }, [text, heavy]);
  return heavy ? settled : text;
}

export default function GcdLcmTool(_props: ToolProps) {
  const [text, setText] = useState(GCD_LCM_DEFAULT);
  const copier = useCopyStatus();
  const result = gcdLcm(useSettledText(text));
  const lines = result.ok ? gcdLcmLines(result) : { gcd: "", lcm: "", factors: [] };
  return (
    <ToolFrame className="max-w-2xl">
      <GrowingTextAreaField label={GCD_LCM_LABEL} minRows={2} value={text} onChange={setText} />
      {result.ok ? (
        <ToolCopyResult
          text={[lines.gcd, ...(result.lcm !== null ? [lines.lcm] : [])].join("\n")}
          copyText={result.summaryText}
          copyLabel="复制结论"
          copier={copier}
        >
          {result.lcmWarning ? <ToolNote>{result.lcmWarning}</ToolNote> : null}
          <ToolResultBox label="质因数分解">{lines.factors.join("\n")}</ToolResultBox>
        </ToolCopyResult>
      ) : (
        <ToolError message={result.error} />
      )}
    </ToolFrame>
  );
}
