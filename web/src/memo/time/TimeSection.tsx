import { useId, useState, type ReactNode } from "react";

type TimeSectionProps = { title: string; collapsible?: boolean; defaultOpen?: boolean; children: ReactNode };

/** One card of the time tab; a collapsible one shows its body only while open. */
export function TimeSection({ title, collapsible = false, defaultOpen = true, children }: TimeSectionProps) {
  const [open, setOpen] = useState(defaultOpen);
  const bodyId = useId();
  const shown = !collapsible || open;
  return (
    <section aria-label={title} className="flex flex-col gap-2 rounded-lg bg-white/60 p-3 text-vantu-t4">
      {collapsible ? (
        <button
          type="button"
          aria-expanded={open}
          aria-controls={bodyId}
          className="flex items-center justify-between border-0 bg-transparent p-0 text-left font-medium"
          onClick={() => setOpen((o) => !o)}
        >
          <span>{title}</span>
          <span className="text-vantu-memo-ink-muted">{open ? "收起" : "展开"}</span>
        </button>
      ) : (
        <h3 className="m-0 text-vantu-t4 font-medium">{title}</h3>
      )}
      {shown ? (
        <div id={bodyId} className="flex flex-col gap-2">
          {children}
        </div>
      ) : null}
    </section>
  );
}
