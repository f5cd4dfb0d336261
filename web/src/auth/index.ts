// Signing in as the shell sees it: the sign-in panel, the occupation picker and the profile load.
export { LoginPanel } from "@/auth/LoginPanel";
export { OccupationPicker } from "@/auth/OccupationPicker";
export { loadProfileAndBookmarks, type ProfileAndBookmarks } from "@/auth/loadProfile";
