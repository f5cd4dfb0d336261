// The registry with a sample file tool built from the kit alone in place of "zip", for the browser test.
import { toolRegistry as realRegistry } from "@/tools/registry/toolRegistry";

export * from "@/tools/registry/toolRegistry";

export const toolRegistry: typeof realRegistry = {
  ...realRegistry,
  zip: () => import("./SampleZipTool"),
};
