import { fetchUserProfile, type UserProfile } from "@/auth/profileCommands";
import { knownOccupations } from "@/auth/occupationTables";
import { fetchBookmarks, type Bookmark } from "@/navigation/siteCommands";
import type { LanguagePreference } from "@/shell/occupationPrefsStorage";

export type ProfileAndBookmarks = {
  occupations: string[];
  occupationDetails: string[];
  topics: string[];
  languagePreference: LanguagePreference | null;
  customOccupation: string;
  bookmarks: Bookmark[];
};

function languageOf(value: unknown): LanguagePreference | null {
  if (value === "zh" || value === "en") return value;
  // Profiles of earlier versions could ask for both; Chinese comes first then.
  if (value === "both") return "zh";
  return null;
}

const listOf = (value: unknown): string[] => (Array.isArray(value) ? value : []);

/**
 * The signed-in user's preferences and bookmarks, read side by side; rejects with the first
 * failure of either read.
 */
export async function loadProfileAndBookmarks(uid: string): Promise<ProfileAndBookmarks> {
  const [profileResult, bookmarkResult] = await Promise.all([fetchUserProfile(uid), fetchBookmarks(uid)]);
  const profile: Partial<UserProfile> = profileResult?.profile ?? {};
  return {
    occupations: knownOccupations(profile.selectedOccupations),
    occupationDetails: listOf(profile.occupationDetails),
    topics: listOf(profile.topics),
    languagePreference: languageOf(profile.languagePreference),
    customOccupation: typeof profile.customOccupation === "string" ? profile.customOccupation : "",
    bookmarks: bookmarkResult?.items ?? [],
  };
}
