import { create } from "zustand";
import { getCurrentUser, logoutUser, type AuthUser } from "@/auth/authCommands";
import { uiStore } from "@/shell/uiStore";

export type { AuthUser };

type AuthState = {
  user: AuthUser | null;
  /** True until the start-up check has its answer. */
  isLoading: boolean;
  /** The one toast on screen; each new text replaces it. */
  authToast: string | null;
  init(): Promise<void>;
  /** Signs out; rejects, changing nothing, when the native side refuses. */
  logout(): Promise<void>;
  showAuthToast(text: string): void;
  clearAuthToast(): void;
};

export const authStore = create<AuthState>()((set) => ({
  user: null,
  isLoading: true,
  authToast: null,
  async init() {
    set({ isLoading: true });
    try {
      const user = await getCurrentUser();
      set({ user: user ?? null, isLoading: false });
    } catch {
      // A failed check counts as signed out; nothing is shown.
      set({ user: null, isLoading: false });
    }
  },
  async logout() {
    await logoutUser();
    uiStore.getState().closePanels();
    set({ user: null });
  },
  showAuthToast(text) {
    set({ authToast: text });
  },
  clearAuthToast() {
    set({ authToast: null });
  },
}));

export const useAuthStore = authStore;

export function showAuthToast(text: string): void {
  authStore.getState().showAuthToast(text);
}

/** The signed-in user's uid, or null. */
export function currentUid(): string | null {
  return authStore.getState().user?.uid ?? null;
}

/** The signed-in uid; throws "请先登录" before any command runs when nobody is signed in. */
export function requireUid(): string {
  const uid = currentUid();
  if (!uid) throw new Error("请先登录");
  return uid;
}
