// An assistant turn as GitHub-flavoured Markdown. Raw HTML stays text; a link is live only when it
// is a web address, and it opens in the user's browser instead of navigating the page.
import type { ComponentProps, MouseEvent } from "react";
import Markdown, { type Components } from "react-markdown";
import remarkGfm from "remark-gfm";
import { openExternalUrl } from "@/shell/openExternalUrl";

/** True for an absolute http or https address. */
export function isWebLink(target: unknown): target is string {
  if (typeof target !== "string") return false;
  try {
    const { protocol } = new URL(target.trim());
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}

function ChatLink({ href, children }: ComponentProps<"a">) {
  if (!isWebLink(href)) return <span>{children}</span>;
  const open = (event: MouseEvent) => {
    event.preventDefault();
    void openExternalUrl(href);
  };
  return (
    <a href={href.trim()} onClick={open} className="text-[var(--vantu-primary)] underline underline-offset-2">
      {children}
    </a>
  );
}

const components: Components = {
  a: ChatLink,
  table: ({ children }) => (
    <div className="vantu-chat-table my-2 max-w-full overflow-x-auto">
      <table className="border-collapse text-vantu-t4">{children}</table>
    </div>
  ),
  th: ({ children }) => (
    <th className="border border-solid border-[var(--color-vantu-memo-hairline)] px-2 py-1 text-left whitespace-nowrap">{children}</th>
  ),
  td: ({ children }) => (
    <td className="border border-solid border-[var(--color-vantu-memo-hairline)] px-2 py-1 align-top whitespace-nowrap">{children}</td>
  ),
  pre: ({ children }) => (
    <pre className="my-2 max-w-full overflow-x-auto rounded-vantu-md bg-[var(--vantu-memo-input-bg)] p-2 text-vantu-t4">
      {children}
    </pre>
  ),
  code: ({ children, className }) => (
    <code className={`rounded bg-[var(--vantu-memo-input-bg)] px-1 font-mono ${className ?? ""}`}>{children}</code>
  ),
  ul: ({ children }) => <ul className="my-1 list-disc pl-5">{children}</ul>,
  ol: ({ children }) => <ol className="my-1 list-decimal pl-5">{children}</ol>,
  p: ({ children }) => <p className="my-1">{children}</p>,
};

export function ChatMarkdown({ content }: { content: string }) {
  if (!content.trim()) return null;
  return (
    <div className="vantu-chat-markdown vantu-break-text min-w-0">
      <Markdown remarkPlugins={[remarkGfm]} components={components} skipHtml={false}>
        {content}
      </Markdown>
    </div>
  );
}
