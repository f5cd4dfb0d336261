// The registry with two sample tools built from the kit alone, for the browser test.
import { toolRegistry as realRegistry } from "@/tools/registry/toolRegistry";

export * from "@/tools/registry/toolRegistry";

export const toolRegistry: typeof realRegistry = {
  ...realRegistry,
  json: () => import("./SampleJsonTool"),
  zip: () => import("./SampleZipTool"),
};
