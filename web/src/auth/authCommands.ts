import { invokeCommand } from "@/shell/invokeCommand";

/** The signed-in user as the native side keeps it. */
export type AuthUser = { uid: string; email: string; isNewUser: boolean };

export function getCurrentUser(): Promise<AuthUser | null> {
  return invokeCommand<AuthUser | null>("auth_get_current_user");
}

export function logoutUser(): Promise<unknown> {
  return invokeCommand("auth_logout");
}
