// The tools panel on its own page, with a sample file tool in place of "zip" (see sampleRegistry.ts),
// so the browser test can pick files, download and load a library; the other tools are the real ones.
import "./harness.css";
import { createRoot } from "react-dom/client";
import { ToolsPanel } from "@/tools";

createRoot(document.getElementById("root")!).render(<ToolsPanel />);
