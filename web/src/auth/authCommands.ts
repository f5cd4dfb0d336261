import { invokeCommand } from "@/shell/invokeCommand";

/** The signed-in user as the native side keeps it. */
export type AuthUser = { uid: string; email: string; isNewUser: boolean };

/** What sending a code answers; `isUser` is null when the service did not say. */
export type SentCode = { verificationId: string; expiresIn: number; isUser: boolean | null };

export function getCurrentUser(): Promise<AuthUser | null> {
  return invokeCommand<AuthUser | null>("auth_get_current_user");
}

export function sendEmailCode(email: string): Promise<SentCode> {
  return invokeCommand<SentCode>("auth_send_email_code", { email });
}

export function verifyEmailCode(verificationId: string, code: string, email: string): Promise<AuthUser> {
  return invokeCommand<AuthUser>("auth_verify_email_code", { verificationId, code, email });
}

export function logoutUser(): Promise<unknown> {
  return invokeCommand("auth_logout");
}
