// A screen whose code lives in a chunk of its own: loaded once, either ahead of time while the
// page is idle (shell/preloadWhenIdle.ts) or when the screen first opens. Once loaded, the screen
// renders at once: no Suspense boundary, so React never holds it back behind a fallback.
import { useEffect, useState, type ComponentType, type ReactNode } from "react";

export type PanelCode<P> = {
  /** Loads the chunk once; later calls share that load, and a failed load is tried again. */
  load(): Promise<ComponentType<P>>;
  /** The component once its chunk has loaded. */
  ready(): ComponentType<P> | undefined;
};

export function panelCode<P>(load: () => Promise<ComponentType<P>>): PanelCode<P> {
  let component: ComponentType<P> | undefined;
  let loading: Promise<ComponentType<P>> | null = null;
  return {
    load() {
      loading ??= load().then(
        (loaded) => (component = loaded),
        (error: unknown) => {
          loading = null;
          throw error;
        },
      );
      return loading;
    },
    ready: () => component,
  };
}

/**
 * The screen of `code` with `props`; while its chunk is still loading, `fallback`, replaced in
 * the same turn the chunk arrives.
 */
export function WithCode<P extends object>({ code, props, fallback }: { code: PanelCode<P>; props: P; fallback: ReactNode }) {
  // Held in an object: a component is a function, which useState would call as an updater.
  const [loaded, setLoaded] = useState(() => ({ component: code.ready() }));
  const Component = loaded.component ?? code.ready();

  useEffect(() => {
    if (Component) return;
    let current = true;
    code.load().then(
      (component) => {
        if (current) setLoaded({ component });
      },
      (error: unknown) => console.warn("[panel] 代码加载失败", error),
    );
    return () => {
      current = false;
    };
  }, [code, Component]);

  if (Component) return <Component {...props} />;
  // Marked, so that a look at the page can tell a panel waiting for its code from its own states.
  return (
    <div data-panel-code-loading className="contents">
      {fallback}
    </div>
  );
}
