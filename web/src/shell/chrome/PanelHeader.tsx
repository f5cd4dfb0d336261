import type { ReactNode } from "react";
import { ArrowLeft, X } from "lucide-react";

export function PanelBackButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button
      type="button"
      className="inline-flex shrink-0 items-center gap-1 border-0 bg-transparent p-0 text-vantu-t3 font-medium text-[var(--vantu-primary)]"
      onClick={onClick}
    >
      <ArrowLeft size={16} strokeWidth={2.25} aria-hidden="true" />
      {label}
    </button>
  );
}

export function PanelCloseButton({ onClick, label = "关闭" }: { onClick: () => void; label?: string }) {
  return (
    <button
      type="button"
      aria-label={label}
      className="inline-flex size-8 shrink-0 items-center justify-center rounded-full border-0 bg-[var(--vantu-memo-cancel-bg)] p-0 text-vantu-memo-ink transition active:scale-[0.97] active:brightness-[0.94]"
      onClick={onClick}
    >
      <X size={16} aria-hidden="true" />
    </button>
  );
}

type PanelHeaderProps = {
  title: ReactNode;
  subtitle?: ReactNode;
  icon?: ReactNode;
  backLabel?: string;
  onBack?: () => void;
  trailing?: ReactNode;
  onClose?: () => void;
  closeLabel?: string;
  titleSize?: "default" | "large";
  bordered?: boolean;
  children?: ReactNode;
};

export function PanelHeader({
  title,
  subtitle,
  icon,
  backLabel,
  onBack,
  trailing,
  onClose,
  closeLabel = "关闭",
  titleSize = "default",
  bordered = false,
  children,
}: PanelHeaderProps) {
  const titleClass = titleSize === "large" ? "text-vantu-24 font-bold" : "text-vantu-t1 font-semibold";
  return (
    <header className={`shrink-0 px-4 pt-3 ${bordered ? "border-b border-[var(--vantu-memo-border)] pb-3" : "pb-2"}`}>
      <div className="flex min-w-0 items-center gap-2">
        {backLabel && onBack ? <PanelBackButton label={backLabel} onClick={onBack} /> : icon}
        <div className="min-w-0 flex-1">
          <h2 className={`m-0 truncate leading-tight ${titleClass}`}>{title}</h2>
          {subtitle ? <p className="m-0 truncate text-vantu-t4 text-vantu-memo-ink-muted">{subtitle}</p> : null}
        </div>
        {trailing}
        {onClose ? <PanelCloseButton onClick={onClose} label={closeLabel} /> : null}
      </div>
      {children ? <div className="mt-2">{children}</div> : null}
    </header>
  );
}
