// Small catalogues for the navigation tests.
import type { Catalog } from "@/navigation/catalogToNodes";

type SiteSpec = { id?: string; name: string; url: string; desc?: string; icon?: string };

export function catalogOf(tree: Record<string, Record<string, Record<string, SiteSpec[]>>>, version = "v1"): Catalog {
  return {
    version,
    updatedAt: `${version}-date`,
    categories: Object.entries(tree).map(([l1, sections]) => ({
      id: l1,
      label: `L1 ${l1}`,
      sections: Object.entries(sections).map(([l2, groups]) => ({
        id: l2,
        label: `L2 ${l2}`,
        groups: Object.entries(groups).map(([l3, sites]) => ({ id: l3, label: `L3 ${l3}`, sites })),
      })),
    })),
  };
}

/** Two level-1 entries: "dev" with sections "fe" (groups "ui", "build") and "be" ("db"), and "art". */
export const sampleCatalog: Catalog = catalogOf({
  dev: {
    fe: {
      ui: [
        { id: "react", name: "React", url: "https://react.dev/", desc: "用于构建用户界面的 JavaScript 库" },
        { id: "figma", name: "Figma", url: "https://figma.com/", desc: "协作设计" },
      ],
      build: [{ id: "vite", name: "Vite", url: "https://vite.dev/", desc: "Next generation frontend tooling" }],
    },
    be: { db: [{ id: "pg", name: "PostgreSQL", url: "https://postgresql.org/" }] },
  },
  art: { paint: { brush: [{ id: "krita", name: "Krita", url: "https://krita.org/" }] } },
});

export type Deferred<T> = { promise: Promise<T>; resolve: (v: T) => void; reject: (e: unknown) => void };

/** A promise settled by the test, for answers that arrive late or out of order. */
export function deferred<T>(): Deferred<T> {
  let resolve!: (v: T) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<T>((res, rej) => ((resolve = res), (reject = rej)));
  return { promise, resolve, reject };
}
