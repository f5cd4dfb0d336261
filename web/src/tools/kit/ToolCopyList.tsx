import type { ReactNode } from "react";
import { ToolLinkButton } from "@/tools/kit/buttons";

export type ToolCopyItem = { key: string; caption: ReactNode; text: string };

/** A list of results, each a muted caption with its own "复制" over the text in monospace. */
export function ToolCopyList({ label, items, onCopy }: { label: string; items: ToolCopyItem[]; onCopy: (text: string) => void }) {
  if (!items.length) return null;
  return (
    <ul aria-label={label} className="m-0 flex list-none flex-col gap-2 p-0">
      {items.map((item) => (
        <li key={item.key} className="rounded-vantu-md bg-[var(--vantu-memo-input-bg)] p-2">
          <div className="flex items-center justify-between text-vantu-t4 text-vantu-memo-ink-muted">
            <span>{item.caption}</span>
            <ToolLinkButton onClick={() => onCopy(item.text)}>复制</ToolLinkButton>
          </div>
          <p className="m-0 font-mono text-vantu-t2 break-all whitespace-pre-wrap select-text">{item.text}</p>
        </li>
      ))}
    </ul>
  );
}
