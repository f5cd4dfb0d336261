// Saving the picker's choices: at once on the page, then into the cloud profile.
import { authStore, showAuthToast } from "@/auth/authStore";
import { OTHER_OCCUPATION } from "@/auth/occupationTables";
import { saveUserProfile, type ProfileFields } from "@/auth/profileCommands";
import { invalidateRecommendCache } from "@/chat/recommendCommands";
import type { LanguagePreference } from "@/shell/occupationPrefsStorage";
import { uiStore } from "@/shell/uiStore";

export type OccupationChoices = {
  occupations: string[];
  details: string[];
  topics: string[];
  language: LanguagePreference;
  customOccupation: string;
};

async function saveWithOneRetry(profile: ProfileFields): Promise<boolean> {
  try {
    await saveUserProfile(profile);
    return true;
  } catch (failure) {
    console.warn("updateUserProfile failed, retry once", failure);
  }
  try {
    await saveUserProfile(profile);
    return true;
  } catch (failure) {
    console.error("updateUserProfile failed after retry", failure);
    return false;
  }
}

/**
 * Stores the choices on the page and closes the picker, then sends them to the cloud profile
 * of the signed-in user (a guest keeps them on this machine only). `setSaving` follows the send.
 */
export async function saveOccupationChoices(
  choices: OccupationChoices,
  setSaving: (saving: boolean) => void = () => {},
): Promise<void> {
  const custom = choices.occupations.includes(OTHER_OCCUPATION) ? choices.customOccupation.trim() : "";
  const ui = uiStore.getState();
  ui.setSelectedOccupations(choices.occupations);
  ui.setOccupationDetails(choices.details);
  ui.setTopics(choices.topics);
  ui.setLanguagePreference(choices.language);
  ui.setCustomOccupation(custom);
  ui.completeOccupationOnboarding(choices.occupations);
  ui.bumpContentRevision();
  ui.closeOccupationPicker();

  const user = authStore.getState().user;
  if (!user) return;
  setSaving(true);
  const saved = await saveWithOneRetry({
    uid: user.uid,
    email: user.email,
    selectedOccupations: choices.occupations,
    occupationDetails: choices.details,
    topics: choices.topics,
    languagePreference: choices.language,
    customOccupation: custom,
  });
  if (saved) {
    invalidateRecommendCache(user.uid);
    showAuthToast("新偏好明天生效");
  } else {
    showAuthToast("职业偏好没同步上，到设置里再保存一次");
  }
  setSaving(false);
}
