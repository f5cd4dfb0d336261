import { AnimatePresence, motion } from "framer-motion";
import type { CSSProperties, ReactNode } from "react";
import { motionPresets } from "@/shell/motionPresets";

// A column swapped with a slide: the old one leaves to the left, the new one enters from the right.
export function SwapColumn({ swapKey, className = "", children }: { swapKey: string; className?: string; children: ReactNode }) {
  return (
    <div className={`relative ${className}`}>
      <AnimatePresence mode="popLayout" initial={false}>
        <motion.div
          key={swapKey}
          initial={{ opacity: 0, x: 24 }}
          animate={{ opacity: 1, x: 0 }}
          exit={{ opacity: 0, x: -16 }}
          transition={motionPresets.panelSpring}
        >
          {children}
        </motion.div>
      </AnimatePresence>
    </div>
  );
}

type NavItem = { id: string; label: string };

/** A column of buttons, one per group or sub-group; the selected one is marked current. */
function NavList({
  items,
  selected,
  onSelect,
  look,
}: {
  items: NavItem[];
  selected: string | null;
  onSelect: (id: string) => void;
  look: (current: boolean) => { className: string; style?: CSSProperties };
}) {
  return (
    <ul className="m-0 flex list-none flex-col gap-1 p-0">
      {items.map((item) => {
        const current = item.id === selected;
        const { className, style } = look(current);
        return (
          <li key={item.id}>
            <button
              type="button"
              aria-current={current ? "true" : undefined}
              className={`block w-full cursor-pointer truncate rounded-vantu-md px-3 py-2 text-left text-vantu-t3 ${className}`}
              style={style}
              onClick={() => onSelect(item.id)}
            >
              {item.label}
            </button>
          </li>
        );
      })}
    </ul>
  );
}

const tintedPrimary = { background: "color-mix(in srgb, var(--vantu-primary) 16%, transparent)" };

/** Column 1: the groups; the selected one is tinted and written in the primary colour. */
export function GroupNav({ groups, selected, onSelect }: { groups: NavItem[]; selected: string; onSelect: (id: string) => void }) {
  return (
    <nav aria-label="工具分类" className="sticky top-0 w-[144px] shrink-0 self-start">
      <NavList
        items={groups}
        selected={selected}
        onSelect={onSelect}
        look={(current) =>
          current
            ? { className: "font-medium text-[var(--vantu-primary)]", style: tintedPrimary }
            : { className: "font-medium text-vantu-memo-ink" }
        }
      />
    </nav>
  );
}

/** Column 2: the sub-groups of the selected group; the selected one on the input background. */
export function SubGroupNav({ subGroups, selected, onSelect }: { subGroups: NavItem[]; selected: string | null; onSelect: (id: string) => void }) {
  return (
    <NavList
      items={subGroups}
      selected={selected}
      onSelect={onSelect}
      look={(current) => ({
        className: `text-vantu-memo-ink ${current ? "bg-[var(--vantu-memo-input-bg)] font-semibold" : "font-medium"}`,
      })}
    />
  );
}
