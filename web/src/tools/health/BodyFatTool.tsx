// 体脂率: body fat by the U.S. Navy tape method.
import { useState } from "react";
import { NumberField, ToolFrame, ToolResultBox, type ToolProps } from "@/tools/kit";
import { BODY_FAT_DEFAULTS, BODY_FAT_LABELS, bodyFatLine, navyBodyFat, sexToggleText } from "./bodyFat";

export default function BodyFatTool(_props: ToolProps) {
  const [input, setInput] = useState(BODY_FAT_DEFAULTS);
  const set = (patch: Partial<typeof input>) => setInput((s) => ({ ...s, ...patch }));
  const value = navyBodyFat(input.sex, input.heightCm, input.neckCm, input.waistCm, input.hipCm);
  return (
    <ToolFrame className="max-w-2xl">
      <button
        type="button"
        className="vantu-btn vantu-btn-text self-start"
        onClick={() => set({ sex: input.sex === "male" ? "female" : "male" })}
      >
        {sexToggleText(input.sex)}
      </button>
      <NumberField label={BODY_FAT_LABELS.heightCm} value={input.heightCm} onChange={(heightCm) => set({ heightCm })} />
      <NumberField label={BODY_FAT_LABELS.neckCm} value={input.neckCm} onChange={(neckCm) => set({ neckCm })} />
      <NumberField label={BODY_FAT_LABELS.waistCm} value={input.waistCm} onChange={(waistCm) => set({ waistCm })} />
      {input.sex === "female" ? (
        <NumberField label={BODY_FAT_LABELS.hipCm} value={input.hipCm} onChange={(hipCm) => set({ hipCm })} />
      ) : null}
      <ToolResultBox label="结果">{bodyFatLine(value)}</ToolResultBox>
    </ToolFrame>
  );
}
