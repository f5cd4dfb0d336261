import type { CategoryNode } from "@/navigation/types";

/** A column of category buttons; the selected one is highlighted and marked current. */
export function NavColumn({ label, nodes, selected, onSelect }: { label: string; nodes: CategoryNode[]; selected: string | null; onSelect: (id: string) => void }) {
  return (
    <nav aria-label={label} className="sticky top-0 w-[112px] shrink-0 self-start">
      <ul className="m-0 flex list-none flex-col gap-1 p-0">
        {nodes.map((node) => {
          const current = node.id === selected;
          return (
            <li key={node.id}>
              <button
                type="button"
                aria-current={current ? "true" : undefined}
                className={`block w-full cursor-pointer truncate rounded-vantu-md px-3 py-2 text-left text-vantu-t3 font-medium ${
                  current ? "bg-[var(--vantu-memo-input-bg)] font-semibold text-[var(--vantu-primary)]" : "text-vantu-memo-ink"
                }`}
                onClick={() => onSelect(node.id)}
              >
                {node.name}
              </button>
            </li>
          );
        })}
      </ul>
    </nav>
  );
}
