// The sex pills and the age, height and weight fields that 基础代谢 and 每日热量 share.
import { DecimalField, ToolError, ToolOptions } from "@/tools/kit";
import { BODY_LABELS, SEX_OPTIONS, type BodyTexts } from "./bmr";

export function BodyFields({ body, onChange }: { body: BodyTexts; onChange: (body: BodyTexts) => void }) {
  const set = (patch: Partial<BodyTexts>) => onChange({ ...body, ...patch });
  return (
    <>
      <ToolOptions label="性别" options={SEX_OPTIONS} value={body.sex} onChange={(sex) => set({ sex })} />
      <DecimalField label={BODY_LABELS.age} value={body.age} onChange={(age) => set({ age })} />
      <DecimalField label={BODY_LABELS.heightCm} value={body.heightCm} onChange={(heightCm) => set({ heightCm })} />
      <DecimalField label={BODY_LABELS.weightKg} value={body.weightKg} onChange={(weightKg) => set({ weightKg })} />
    </>
  );
}

/** Plausibility hints in the error colour; they never hold a result back. */
export function BodyHints({ hints }: { hints: string[] }) {
  return (
    <>
      {hints.map((hint) => (
        <ToolError key={hint} message={hint} />
      ))}
    </>
  );
}
