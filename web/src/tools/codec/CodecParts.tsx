import { ToolLinkButton, ToolResultBox } from "@/tools/kit";

/** A titled result box with its own "复制" link-button, disabled while the box is empty. */
export function TitledResult({ title, text, onCopy }: { title: string; text: string; onCopy: () => void }) {
  return (
    <section className="flex flex-col gap-1">
      <div className="flex items-center justify-between">
        <span className="text-vantu-t2 font-medium">{title}</span>
        <ToolLinkButton disabled={!text} onClick={onCopy}>
          复制
        </ToolLinkButton>
      </div>
      <ToolResultBox label={title} className="min-h-[2.5rem]">
        {text}
      </ToolResultBox>
    </section>
  );
}

/** The live result of a two-way converter; "（空）" while there is nothing. */
export function LiveResult({ text }: { text: string }) {
  return (
    <ToolResultBox label="结果" className="min-h-[4rem]">
      {text || <span className="text-vantu-memo-ink-muted">（空）</span>}
    </ToolResultBox>
  );
}
