import {
  ToolButtonRow,
  ToolCopyButton,
  ToolFrame,
  ToolSecondaryButton,
  ToolTextArea,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import { statsCopyText, TEXT_STAT_LABELS, textStats, WORD_COUNT_PLACEHOLDER } from "./wordCount";

/** 字数统计: seven live counts of the text. */
export default function WordCountTool({ initialInput }: ToolProps) {
  const [text, setText] = usePrefilledInput(initialInput);
  const stats = textStats(text);
  return (
    <ToolFrame>
      <ToolTextArea
        aria-label="文本"
        placeholder={WORD_COUNT_PLACEHOLDER}
        className="min-h-40"
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <ToolButtonRow>
        <ToolSecondaryButton onClick={() => setText("")}>清空</ToolSecondaryButton>
        <ToolCopyButton label="复制统计" text={statsCopyText(stats)} />
      </ToolButtonRow>
      <dl className="grid grid-cols-2 gap-2 sm:grid-cols-4">
        {TEXT_STAT_LABELS.map(([key, label]) => (
          <div key={key} className="rounded-vantu-md bg-[var(--vantu-memo-input-bg)] px-3 py-2">
            <dt className="text-vantu-t5 text-vantu-memo-ink-muted">{label}</dt>
            <dd aria-label={label} className="m-0 font-mono text-vantu-20 font-semibold">
              {stats[key]}
            </dd>
          </div>
        ))}
      </dl>
    </ToolFrame>
  );
}
