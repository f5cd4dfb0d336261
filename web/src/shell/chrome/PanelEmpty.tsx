import type { ReactNode } from "react";

type PanelEmptyProps = {
  reason: ReactNode;
  actionLabel?: string;
  onAction?: () => void;
  children?: ReactNode;
};

export function PanelEmpty({ reason, actionLabel, onAction, children }: PanelEmptyProps) {
  return (
    <div className="vantu-empty flex flex-col items-start gap-2 text-vantu-t2">
      <p className="m-0">{reason}</p>
      {children}
      {actionLabel && onAction ? (
        <button type="button" className="vantu-btn vantu-btn-primary" onClick={onAction}>
          {actionLabel}
        </button>
      ) : null}
    </div>
  );
}
