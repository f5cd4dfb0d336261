// The tools panel as the shell sees it. The tools screens fill this in.
import { PendingPanel } from "@/shell/chrome/PendingPanel";

export function ToolsPanel() {
  return <PendingPanel title="常用工具" component="PNL-TOOLS" />;
}
