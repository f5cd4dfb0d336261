// The tools panel on its own page, with two sample tools in place of "json" and "zip" (see
// sampleRegistry.ts), so the browser test can copy, pick files, download and load a library.
import "@/styles/index.css";
import { createRoot } from "react-dom/client";
import { ToolsPanel } from "@/tools";

createRoot(document.getElementById("root")!).render(<ToolsPanel />);
