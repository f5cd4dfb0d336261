import { useState } from "react";
import {
  ToolButtonRow,
  ToolCopyButton,
  ToolFrame,
  ToolOptionButton,
  ToolOptions,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  ToolTextArea,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import {
  DEDUPE_SORT_DEFAULTS,
  DEDUPE_SORT_PLACEHOLDER,
  dedupeSortLines,
  SORT_ORDERS,
  type DedupeSortOptions,
} from "./dedupeSort";

const TOGGLES: { key: "dedupe" | "ignoreCase" | "trim"; label: string }[] = [
  { key: "dedupe", label: "去重" },
  { key: "ignoreCase", label: "忽略大小写" },
  { key: "trim", label: "去首尾空白" },
];

/** 去重排序: trims, de-duplicates and sorts the lines when "处理" is pressed. */
export default function DedupeSortTool({ initialInput }: ToolProps) {
  const [text, setText] = usePrefilledInput(initialInput);
  const [options, setOptions] = useState<DedupeSortOptions>(DEDUPE_SORT_DEFAULTS);
  const [result, setResult] = useState("");
  return (
    <ToolFrame>
      <ToolTextArea aria-label="列表" placeholder={DEDUPE_SORT_PLACEHOLDER} value={text} onChange={(event) => setText(event.target.value)} />
      <ToolButtonRow>
        {TOGGLES.map(({ key, label }) => (
          <ToolOptionButton key={key} selected={options[key]} onClick={() => setOptions({ ...options, [key]: !options[key] })}>
            {label}
          </ToolOptionButton>
        ))}
        <ToolOptions label="排序" options={SORT_ORDERS} value={options.sort} onChange={(sort) => setOptions({ ...options, sort })} />
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => setResult(dedupeSortLines(text, options))}>处理</ToolPrimaryButton>
        <ToolSecondaryButton
          onClick={() => {
            setText("");
            setResult("");
          }}
        >
          清空
        </ToolSecondaryButton>
      </ToolButtonRow>
      <div className="flex items-center justify-between gap-2">
        <span className="text-vantu-t2">结果</span>
        <ToolButtonRow>
          <ToolCopyButton text={result} />
        </ToolButtonRow>
      </div>
      <ToolResultBox label="结果" className="min-h-24">
        {result}
      </ToolResultBox>
    </ToolFrame>
  );
}
