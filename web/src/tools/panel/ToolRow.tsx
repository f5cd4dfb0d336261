import { Star } from "lucide-react";
import { KbHighlight } from "@/shell/keyboard/KbHighlight";
import { toolIcon } from "@/tools/catalog/toolIcons";
import type { DisplayItem } from "@/tools/panel/toolsModel";

type ToolRowProps = {
  item: DisplayItem;
  favourite: boolean;
  active: boolean;
  pressed: boolean;
  onOpen: (item: DisplayItem) => void;
  onToggleFavourite: (item: DisplayItem) => void;
};

/** One listed tool: its icon, name and description open it; the star marks it. */
export function ToolRow({ item, favourite, active, pressed, onOpen, onToggleFavourite }: ToolRowProps) {
  const Icon = toolIcon(item.icon);
  return (
    <KbHighlight active={active} pressed={pressed}>
      <div data-tool-id={item.id} className="flex min-w-0 items-center rounded-vantu-md bg-[var(--vantu-memo-input-bg)]">
        <button
          type="button"
          className="flex min-w-0 flex-1 cursor-pointer items-center gap-2.5 py-2.5 pl-3 text-left text-vantu-memo-ink"
          onClick={() => onOpen(item)}
        >
          <Icon size={16} strokeWidth={2.25} aria-hidden="true" className="shrink-0" />
          <span className="min-w-0 flex-1">
            <span className="block truncate text-vantu-t3 font-medium">{item.name}</span>
            <span className="block truncate text-vantu-t4 text-vantu-memo-ink-muted">{item.description}</span>
          </span>
        </button>
        <button
          type="button"
          aria-label={favourite ? "取消收藏" : "收藏"}
          aria-pressed={favourite}
          className={`shrink-0 cursor-pointer px-3 py-2.5 ${favourite ? "text-[var(--vantu-primary)]" : "text-vantu-memo-ink-muted"}`}
          onClick={() => onToggleFavourite(item)}
        >
          <Star size={14} aria-hidden="true" fill={favourite ? "currentColor" : "none"} />
        </button>
      </div>
    </KbHighlight>
  );
}
