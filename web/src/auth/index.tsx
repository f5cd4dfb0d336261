// Signing in as the shell sees it. The sign-in panel, the occupation picker and the profile
// load fill this in.
import { PendingPanel } from "@/shell/chrome/PendingPanel";
import { uiStore } from "@/shell/uiStore";

export type ProfileAndBookmarks = {
  occupations: string[];
  occupationDetails: string[];
  topics: string[];
  languagePreference: "zh" | "en" | null;
  customOccupation: string;
  bookmarks: unknown[];
};

/** The signed-in user's profile and bookmarks; rejects when either cannot be read. */
export function loadProfileAndBookmarks(_uid: string): Promise<ProfileAndBookmarks> {
  return Promise.reject("该功能尚未接入");
}

export function SignInPanel() {
  return <PendingPanel title="登录" component="PNL-LOGIN" showResizeHandles={false} />;
}

export function OccupationPicker() {
  return (
    <div className="absolute inset-0 z-30 p-2">
      <PendingPanel
        title="偏好设置"
        component="PNL-OCCUPATION"
        onClose={() => uiStore.getState().closeOccupationPicker()}
      />
    </div>
  );
}
