export { PanelSection } from "@/shell/chrome/PanelSection";
export { PanelHeader, PanelBackButton, PanelCloseButton } from "@/shell/chrome/PanelHeader";
export { PanelLoading } from "@/shell/chrome/PanelLoading";
export { PanelEmpty } from "@/shell/chrome/PanelEmpty";
