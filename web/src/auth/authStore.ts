import { create } from "zustand";
import {
  getCurrentUser,
  logoutUser,
  sendEmailCode,
  verifyEmailCode,
  type AuthUser,
  type SentCode,
} from "@/auth/authCommands";
import { uiStore } from "@/shell/uiStore";

export type { AuthUser, SentCode };

type AuthState = {
  user: AuthUser | null;
  /** True until the start-up check has its answer. */
  isLoading: boolean;
  /** The id of the code last sent, until the sign-in succeeds or is abandoned. */
  verificationId: string | null;
  /** The one toast on screen; each new text replaces it. */
  authToast: string | null;
  init(): Promise<void>;
  /** Sends a code to the address; rejects with the command's text, changing nothing. */
  sendCode(email: string): Promise<SentCode>;
  /** Signs in with a code; rejects with the command's text, changing nothing. */
  verifyCode(email: string, code: string, verificationId: string): Promise<AuthUser>;
  /** Signs out; rejects, changing nothing, when the native side refuses. */
  logout(): Promise<void>;
  clearVerification(): void;
  showAuthToast(text: string): void;
  clearAuthToast(): void;
};

export const authStore = create<AuthState>()((set) => ({
  user: null,
  isLoading: true,
  verificationId: null,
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
  async sendCode(email) {
    const sent = await sendEmailCode(email.trim());
    set({ verificationId: sent.verificationId });
    return sent;
  },
  async verifyCode(email, code, verificationId) {
    // The id goes back exactly as the service gave it.
    const user = await verifyEmailCode(verificationId, code.trim(), email.trim());
    set({
      user,
      verificationId: null,
      authToast: user.isNewUser ? "欢迎加入 Vantu" : "欢迎回来",
    });
    return user;
  },
  async logout() {
    await logoutUser();
    uiStore.getState().closePanels();
    set({ user: null, verificationId: null });
  },
  clearVerification() {
    set({ verificationId: null });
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
