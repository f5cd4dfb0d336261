// The account menu and the application menu as the shell sees them. Their own screens fill
// this in; until then the account menu carries only its rows for signing in and out and for the
// occupation preferences.
import { useAuthStore } from "@/auth/authStore";
import { PanelEmpty } from "@/shell/chrome/PanelEmpty";
import { PanelHeader } from "@/shell/chrome/PanelHeader";
import { PanelSection } from "@/shell/chrome/PanelSection";
import { memoSurfaceStyle } from "@/shell/preferences/panelColors";
import { usePanelColor } from "@/shell/preferences/usePanelColor";
import { uiStore } from "@/shell/uiStore";

export type AccountMenuProps = {
  currentVersion: string;
  onLogout: () => void;
};

const row = "vantu-btn vantu-btn-text w-full justify-start px-0 py-2 text-vantu-t2";

export function AccountMenu({ onLogout }: AccountMenuProps) {
  const [colorId] = usePanelColor("account");
  const user = useAuthStore((s) => s.user);
  return (
    <PanelSection
      aria-label="账户"
      data-component="PNL-ACCOUNT"
      style={memoSurfaceStyle(colorId)}
      showResizeHandles={false}
      header={<PanelHeader title="账户" onClose={() => uiStore.getState().closeAccountMenu()} />}
    >
      <div role="menu" className="flex flex-col gap-1 px-4 pb-4">
        {user ? (
          <>
            <p className="m-0 truncate text-vantu-t2 text-vantu-memo-ink-muted" title={user.email}>
              {user.email}
            </p>
            <button type="button" role="menuitem" className={row} onClick={() => uiStore.getState().openOccupationPicker("edit")}>
              偏好设置
            </button>
            <button type="button" role="menuitem" className={row} onClick={onLogout}>
              退出登录
            </button>
          </>
        ) : (
          <button type="button" role="menuitem" className={row} onClick={() => uiStore.getState().openPanel("login")}>
            点击登录
          </button>
        )}
        <PanelEmpty reason="该功能尚未接入" />
      </div>
    </PanelSection>
  );
}

/** Builds the application menu; nothing to build yet. */
export function useAppMenu(): void {}
