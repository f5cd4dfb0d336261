// The account menu and the application menu as the shell sees them. Their own screens fill
// this in.
import { PendingPanel } from "@/shell/chrome/PendingPanel";
import { uiStore } from "@/shell/uiStore";

export type AccountMenuProps = {
  currentVersion: string;
  onLogout: () => void;
};

export function AccountMenu(_props: AccountMenuProps) {
  return (
    <PendingPanel
      title="账户"
      component="PNL-ACCOUNT"
      showResizeHandles={false}
      onClose={() => uiStore.getState().closeAccountMenu()}
    />
  );
}

/** Builds the application menu; nothing to build yet. */
export function useAppMenu(): void {}
