import { readStoredJson, writeStoredJson } from "@/shell/storage";

export const occupationPrefKeys = {
  selectedOccupations: "vantu.selectedOccupations",
  occupationDetails: "vantu.occupationDetails",
  topics: "vantu.topics",
  languagePreference: "vantu.languagePreference",
  customOccupation: "vantu.customOccupation",
} as const;

export type LanguagePreference = "zh" | "en";

export type OccupationPrefs = {
  selectedOccupations: string[];
  occupationDetails: string[];
  topics: string[];
  languagePreference: LanguagePreference;
  customOccupation: string;
};

function readList(key: string): string[] {
  const value = readStoredJson<unknown>(key, []);
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : [];
}

/** Reads the five stored preferences; a language other than "zh"/"en" is written back as "zh". */
export function readOccupationPrefs(): OccupationPrefs {
  let language = readStoredJson<unknown>(occupationPrefKeys.languagePreference, "zh");
  if (language !== "zh" && language !== "en") {
    language = "zh";
    writeStoredJson(occupationPrefKeys.languagePreference, "zh");
  }
  const custom = readStoredJson<unknown>(occupationPrefKeys.customOccupation, "");
  return {
    selectedOccupations: readList(occupationPrefKeys.selectedOccupations),
    occupationDetails: readList(occupationPrefKeys.occupationDetails),
    topics: readList(occupationPrefKeys.topics),
    languagePreference: language as LanguagePreference,
    customOccupation: typeof custom === "string" ? custom : "",
  };
}
