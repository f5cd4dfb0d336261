import { currentUid } from "@/auth/authStore";
import { invokeCommand } from "@/shell/invokeCommand";

/**
 * Drops the cloud's prepared recommendations of a user so they follow new preferences. Does not
 * wait; a failure is only logged.
 */
export function invalidateRecommendCache(uid?: string | null): void {
  const target = uid || currentUid();
  if (!target) return;
  invokeCommand("recommend_resources", { uid: target, action: "invalidate" }).catch((failure: unknown) =>
    console.warn("invalidateRecommendCache failed", failure),
  );
}
