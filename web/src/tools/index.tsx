// The tools panel as the application shell mounts it.
export { ToolsPanel } from "@/tools/panel/ToolsPanel";
