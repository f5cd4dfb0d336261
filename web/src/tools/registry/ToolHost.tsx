import { lazy, Suspense, type ComponentType, type LazyExoticComponent } from "react";
import { PanelLoading } from "@/shell/chrome/PanelLoading";
import type { ToolProps } from "@/tools/kit/toolContract";
import { ToolErrorBoundary } from "@/tools/registry/ToolErrorBoundary";
import { toolRegistry } from "@/tools/registry/toolRegistry";

// One lazy component per slug for the page's life, so a tool's module is fetched once.
const lazyTools = new Map<string, LazyExoticComponent<ComponentType<ToolProps>>>();

function lazyTool(slug: string) {
  let tool = lazyTools.get(slug);
  if (!tool) {
    const load = toolRegistry[slug];
    tool = lazy(async () => {
      try {
        return await load();
      } catch (error) {
        // Let the next opening fetch again instead of replaying the failure.
        lazyTools.delete(slug);
        throw error;
      }
    });
    lazyTools.set(slug, tool);
  }
  return tool;
}

/** A registered tool, embedded, inside its own error boundary; nothing for an unknown slug. */
export function ToolHost({ slug, initialInput }: { slug: string; initialInput: string }) {
  if (!Object.hasOwn(toolRegistry, slug)) return null;
  const Tool = lazyTool(slug);
  return (
    <ToolErrorBoundary slug={slug}>
      <Suspense fallback={<PanelLoading />}>
        <Tool layout="embedded" initialInput={initialInput} />
      </Suspense>
    </ToolErrorBoundary>
  );
}
