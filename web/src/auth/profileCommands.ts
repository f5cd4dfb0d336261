// The user's cloud profile: occupations, their finer directions, topics, news language.
import { currentUid, requireUid } from "@/auth/authStore";
import { invokeCommand } from "@/shell/invokeCommand";

export type UserProfile = {
  id: string;
  email: string | null;
  selectedOccupations: string[];
  occupationDetails: string[];
  topics: string[];
  languagePreference: string;
  customOccupation: string;
  subscription: string;
  subscriptionExpiry: string | null;
};

export type UserProfileResult = { profile: UserProfile; exists: boolean };

export type ProfileFields = {
  uid?: string | null;
  email?: string | null;
  selectedOccupations?: string[];
  occupationDetails?: string[];
  topics?: string[];
  languagePreference?: string;
  customOccupation?: string;
};

function signedOutProfile(): UserProfileResult {
  return {
    profile: {
      id: "",
      email: null,
      selectedOccupations: [],
      occupationDetails: [],
      topics: [],
      languagePreference: "zh",
      customOccupation: "",
      subscription: "free",
      subscriptionExpiry: null,
    },
    exists: false,
  };
}

/**
 * The profile of the given uid (null or "" count as given), else of the signed-in user. Without
 * a uid nothing is asked and the signed-out profile answers.
 */
export async function fetchUserProfile(uid?: string | null): Promise<UserProfileResult> {
  const target = uid === undefined ? currentUid() : uid;
  if (!target) return signedOutProfile();
  return invokeCommand<UserProfileResult>("get_user_profile", { uid: target });
}

/** Saves the fields given; a field left out stays as the cloud has it. No retry here. */
export async function saveUserProfile(fields: ProfileFields): Promise<{ profile: UserProfile }> {
  const uid = fields.uid ?? requireUid();
  return invokeCommand<{ profile: UserProfile }>("update_user_profile", {
    uid,
    email: fields.email ?? null,
    selectedOccupations: fields.selectedOccupations,
    occupationDetails: fields.occupationDetails,
    topics: fields.topics,
    languagePreference: fields.languagePreference,
    customOccupation: fields.customOccupation,
  });
}
