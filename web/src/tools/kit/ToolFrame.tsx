import type { ReactNode } from "react";

/** The column a tool's controls stand in, top to bottom, filling the tool area. */
export function ToolFrame({ children, className = "" }: { children: ReactNode; className?: string }) {
  return <div className={`flex h-full min-w-0 flex-col gap-3 text-vantu-memo-ink ${className}`}>{children}</div>;
}

/** A wrapping row of controls. */
export function ToolButtonRow({ children, className = "" }: { children: ReactNode; className?: string }) {
  return <div className={`flex flex-wrap items-center gap-2 ${className}`}>{children}</div>;
}

/** A small muted line for hints and the copy status word; "primary" where a tool says so. */
export function ToolNote({ children, tone = "muted" }: { children: ReactNode; tone?: "muted" | "primary" }) {
  const colour = tone === "primary" ? "text-[var(--vantu-primary)]" : "text-vantu-memo-ink-muted";
  return <p className={`m-0 text-vantu-t4 ${colour}`}>{children}</p>;
}

/** The word the last copy yielded ("已复制" or "复制失败"), nothing before a copy. */
export function ToolCopyStatus({ status, tone }: { status: string; tone?: "muted" | "primary" }) {
  return status ? <ToolNote tone={tone}>{status}</ToolNote> : null;
}

/** The error line: the last failure's sentence in the error colour, nothing when there is none. */
export function ToolError({ message }: { message: string | null | undefined }) {
  if (!message) return null;
  return (
    <p role="alert" className="m-0 text-vantu-t4 text-vantu-error">
      {message}
    </p>
  );
}
