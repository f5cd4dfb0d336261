export function PanelLoading({ label = "加载中" }: { label?: string }) {
  return (
    <div
      role="status"
      aria-live="polite"
      aria-label={label}
      className="flex flex-col items-center justify-center gap-2 py-8 text-vantu-t4 text-vantu-memo-ink-muted"
    >
      <span className="vantu-busy-dots" aria-hidden="true">
        <span />
        <span />
        <span />
      </span>
      <span>{label}</span>
    </div>
  );
}
