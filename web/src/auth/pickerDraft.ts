// The occupation picker's working copy and its rules: limits, completeness, which step is next.
import { OTHER_OCCUPATION } from "@/auth/occupationTables";
import type { OccupationChoices } from "@/auth/saveOccupationChoices";

export const MAX_OCCUPATIONS = 3;
export const MAX_DETAILS = 5;

export type PickerStep = 1 | 2 | 3 | 4;
export type PickerDraft = OccupationChoices & { step: PickerStep };

export function draftFrom(choices: OccupationChoices): PickerDraft {
  return {
    step: 1,
    occupations: [...choices.occupations],
    details: [...choices.details],
    topics: [...choices.topics],
    language: choices.language,
    customOccupation: choices.customOccupation,
  };
}

/** Removes a chosen id, or appends it while fewer than `limit` are chosen. */
export function toggleChoice(list: string[], id: string, limit = Infinity): string[] {
  if (list.includes(id)) return list.filter((x) => x !== id);
  return list.length < limit ? [...list, id] : list;
}

const hasRealOccupation = (d: PickerDraft) => d.occupations.some((id) => id !== OTHER_OCCUPATION);

/** At least one occupation, and a written one when "other" is among them. */
export function isStep1Complete(d: PickerDraft): boolean {
  if (d.occupations.length === 0) return false;
  return !d.occupations.includes(OTHER_OCCUPATION) || d.customOccupation.trim() !== "";
}

/** Step 1 skips the details when only "other" is chosen, and then drops any details chosen. */
export function nextStep(d: PickerDraft): PickerDraft {
  if (d.step === 1 && !hasRealOccupation(d)) return { ...d, details: [], step: 3 };
  return d.step < 4 ? { ...d, step: (d.step + 1) as PickerStep } : d;
}

export function previousStep(d: PickerDraft): PickerDraft {
  if (d.step === 3 && !hasRealOccupation(d)) return { ...d, step: 1 };
  return d.step > 1 ? { ...d, step: (d.step - 1) as PickerStep } : d;
}
