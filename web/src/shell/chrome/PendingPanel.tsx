import { PanelEmpty } from "@/shell/chrome/PanelEmpty";
import { PanelHeader } from "@/shell/chrome/PanelHeader";
import { PanelSection } from "@/shell/chrome/PanelSection";
import { memoSurfaceStyle } from "@/shell/preferences/panelColors";
import { usePanelColor } from "@/shell/preferences/usePanelColor";
import { uiStore } from "@/shell/uiStore";

/** The frame a panel shows until its own screen is connected. */
export function PendingPanel({
  title,
  component,
  showResizeHandles = true,
  onClose = () => uiStore.getState().closePanels(),
}: {
  title: string;
  component: string;
  showResizeHandles?: boolean;
  onClose?: () => void;
}) {
  const [colorId] = usePanelColor(component);
  return (
    <PanelSection
      aria-label={title}
      data-component={component}
      style={memoSurfaceStyle(colorId)}
      showResizeHandles={showResizeHandles}
      header={<PanelHeader title={title} onClose={onClose} />}
    >
      <div className="px-4 pb-4">
        <PanelEmpty reason="该功能尚未接入" />
      </div>
    </PanelSection>
  );
}
