// 折扣与凑单: discount, spend-threshold reduction and member discount.
import { useState } from "react";
import { DecimalField, ToolCopyResult, ToolError, ToolFrame, ToolNote, ToolOptions, useCopyStatus, type ToolProps } from "@/tools/kit";
import { DISCOUNT_DEFAULTS, DISCOUNT_KINDS, DISCOUNT_LABELS, discountLines, discountPrice } from "./discount";

export default function DiscountTool(_props: ToolProps) {
  const [input, setInput] = useState(DISCOUNT_DEFAULTS);
  const copier = useCopyStatus();
  const set = (patch: Partial<typeof input>) => setInput((s) => ({ ...s, ...patch }));
  const result = discountPrice({ ...input, discountKind: input.kind });
  const kind = DISCOUNT_KINDS.find((k) => k.id === input.kind) ?? DISCOUNT_KINDS[0];
  return (
    <ToolFrame className="max-w-2xl">
      <ToolOptions label="折扣方式" options={DISCOUNT_KINDS} value={input.kind} onChange={(k) => set({ kind: k })} />
      <DecimalField label={DISCOUNT_LABELS.original} value={input.original} onChange={(original) => set({ original })} />
      <DecimalField label={kind.fieldLabel} value={input.discountValue} onChange={(discountValue) => set({ discountValue })} />
      <DecimalField label={DISCOUNT_LABELS.threshold} value={input.threshold} onChange={(threshold) => set({ threshold })} />
      <DecimalField label={DISCOUNT_LABELS.reduce} value={input.reduce} onChange={(reduce) => set({ reduce })} />
      <DecimalField label={DISCOUNT_LABELS.memberZhe} value={input.memberZhe} onChange={(memberZhe) => set({ memberZhe })} />
      {result.ok ? (
        <ToolCopyResult text={discountLines(result).join("\n")} copyText={result.summaryText} copyLabel="复制结论" copier={copier}>
          {result.tip ? <ToolNote tone="primary">{result.tip}</ToolNote> : null}
        </ToolCopyResult>
      ) : (
        <ToolError message={result.error} />
      )}
    </ToolFrame>
  );
}
