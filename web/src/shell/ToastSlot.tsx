import { useEffect } from "react";
import { authStore, useAuthStore } from "@/auth/authStore";
import { toastClassName } from "@/shell/toastTone";
import { restartApp } from "@/update";

const TOAST_MS = 2800;

export type UpdateBanner = { version: string } | null;

/** The one toast, or the update banner in its place; laid over the top of the window. */
export function ToastSlot({ banner, onDismissBanner }: { banner: UpdateBanner; onDismissBanner: () => void }) {
  const toast = useAuthStore((s) => s.authToast);

  // The toast waits under the banner and gets its full time once the banner is gone.
  useEffect(() => {
    if (banner || !toast) return;
    const timer = setTimeout(() => authStore.getState().clearAuthToast(), TOAST_MS);
    return () => clearTimeout(timer);
  }, [toast, banner]);

  const restart = () => {
    restartApp().catch(() => authStore.getState().showAuthToast("没重启成，请手动退出后再打开"));
  };

  return (
    <div
      role="status"
      aria-live="polite"
      className="pointer-events-none absolute inset-x-0 top-2 z-50 flex justify-center px-2"
    >
      {banner ? (
        <div className="vantu-toast pointer-events-auto flex items-center gap-2">
          <span>新版本就绪</span>
          <button type="button" className="vantu-btn vantu-btn-primary" onClick={restart}>
            立即重启
          </button>
          <button
            type="button"
            aria-label="关闭更新提示"
            className="border-0 bg-transparent p-0 text-vantu-t3 text-vantu-memo-ink-muted"
            onClick={onDismissBanner}
          >
            ×
          </button>
        </div>
      ) : toast ? (
        <div className={toastClassName(toast)}>{toast}</div>
      ) : null}
    </div>
  );
}
