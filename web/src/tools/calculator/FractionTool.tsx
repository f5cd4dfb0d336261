// 分数计算: one operation on two fractions, reduced, mixed and decimal.
import { useState } from "react";
import {
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolOptions,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { FRACTION_DEFAULTS, FRACTION_OPS, fractionCalc } from "./fraction";

type FractionTexts = typeof FRACTION_DEFAULTS;

/** A numerator above a line above a denominator. */
function FractionInput({
  name,
  num,
  den,
  onNum,
  onDen,
}: {
  name: string;
  num: string;
  den: string;
  onNum: (text: string) => void;
  onDen: (text: string) => void;
}) {
  const field = "vantu-field w-24 text-center font-mono";
  return (
    <div role="group" aria-label={name} className="flex flex-col items-center gap-1">
      <input aria-label={`${name}分子`} className={field} inputMode="numeric" value={num} onChange={(e) => onNum(e.target.value)} />
      <div className="h-px w-24 bg-vantu-memo-ink" />
      <input aria-label={`${name}分母`} className={field} inputMode="numeric" value={den} onChange={(e) => onDen(e.target.value)} />
    </div>
  );
}

export default function FractionTool(_props: ToolProps) {
  const [input, setInput] = useState<FractionTexts>(FRACTION_DEFAULTS);
  const [showMixed, setShowMixed] = useState(false);
  const { status, copy } = useCopyStatus();
  const set = (patch: Partial<FractionTexts>) => setInput((s) => ({ ...s, ...patch }));
  const result = fractionCalc(input);
  return (
    <ToolFrame className="max-w-2xl">
      <div className="flex flex-wrap items-center gap-3">
        <FractionInput name="第一个分数" num={input.aNum} den={input.aDen} onNum={(aNum) => set({ aNum })} onDen={(aDen) => set({ aDen })} />
        <ToolOptions label="运算" options={FRACTION_OPS} value={input.op} onChange={(op) => set({ op })} />
        <FractionInput name="第二个分数" num={input.bNum} den={input.bDen} onNum={(bNum) => set({ bNum })} onDen={(bDen) => set({ bDen })} />
      </div>
      {result.ok ? (
        <>
          <ToolResultBox label="结果">
            {[`最简分数：${result.simplified}`, ...(showMixed ? [`带分数：${result.mixed}`] : []), `小数：${result.decimal}`].join("\n")}
          </ToolResultBox>
          <ToolButtonRow>
            <ToolSecondaryButton onClick={() => setShowMixed((v) => !v)}>
              {showMixed ? "隐藏带分数" : "显示带分数"}
            </ToolSecondaryButton>
            <ToolPrimaryButton onClick={() => copy(result.summaryText)}>复制结果</ToolPrimaryButton>
          </ToolButtonRow>
          <ToolCopyStatus status={status} />
        </>
      ) : (
        <ToolError message={result.error} />
      )}
    </ToolFrame>
  );
}
