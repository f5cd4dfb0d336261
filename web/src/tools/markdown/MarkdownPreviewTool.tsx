import { ToolButtonRow, ToolFrame, ToolSecondaryButton, ToolTextArea, usePrefilledInput, type ToolProps } from "@/tools/kit";
import { markdownElement } from "./markdownRender";

const MARKDOWN_DEFAULT = "# 标题\n\n支持 **加粗**、列表与表格。";

// The pane's own typography: the page's reset takes list markers, margins and heading sizes away.
const PANE = [
  "min-h-24 overflow-auto rounded-vantu-md border border-[var(--vantu-memo-border)] p-3 text-vantu-t2 select-text",
  "[&_h1]:mb-2 [&_h1]:text-vantu-20 [&_h1]:font-bold [&_h2]:mb-2 [&_h2]:text-vantu-18 [&_h2]:font-bold",
  "[&_h3]:mb-2 [&_h3]:font-semibold [&_p]:mb-2 [&_ul]:mb-2 [&_ol]:mb-2 [&_pre]:mb-2 [&_table]:mb-2",
  "[&_ul]:list-disc [&_ol]:list-decimal [&_ul]:pl-5 [&_ol]:pl-5",
  "[&_code]:rounded [&_code]:bg-[var(--vantu-memo-input-bg)] [&_code]:px-1 [&_code]:font-mono",
  "[&_pre]:overflow-x-auto [&_pre]:rounded-vantu-md [&_pre]:bg-[var(--vantu-memo-input-bg)] [&_pre]:p-2 [&_pre_code]:bg-transparent",
  "[&_table]:border-collapse [&_td]:border [&_th]:border [&_td]:border-[var(--vantu-memo-border)] [&_th]:border-[var(--vantu-memo-border)] [&_td]:px-2 [&_th]:px-2",
  "[&_a]:text-[var(--vantu-primary)] [&_a]:underline",
].join(" ");

/** Markdown 预览: the text rendered as GitHub-flavoured Markdown on every change, raw HTML kept as text. */
export default function MarkdownPreviewTool({ initialInput }: ToolProps) {
  const [text, setText] = usePrefilledInput(initialInput || MARKDOWN_DEFAULT);
  return (
    <ToolFrame>
      <ToolTextArea
        aria-label="Markdown"
        placeholder="Markdown"
        className="min-h-32"
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <ToolButtonRow>
        <ToolSecondaryButton onClick={() => setText("")}>清空</ToolSecondaryButton>
      </ToolButtonRow>
      <section aria-label="预览" className={PANE}>
        {markdownElement(text)}
      </section>
    </ToolFrame>
  );
}
