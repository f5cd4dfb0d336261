// 金额大写: an amount of money in Chinese capital numerals; takes a number from the clipboard.
import {
  ToolButtonRow,
  ToolCopyStatus,
  ToolFrame,
  ToolResultBox,
  ToolSecondaryButton,
  useCopyStatus,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import { AMOUNT_CN_DEFAULT, AMOUNT_CN_PLACEHOLDER, amountToChineseUpper, isAmountCnError } from "./amountCn";

export default function AmountCnTool({ initialInput }: ToolProps) {
  const [text, setText] = usePrefilledInput(initialInput || AMOUNT_CN_DEFAULT);
  const { status, copy, clear } = useCopyStatus();
  const result = amountToChineseUpper(text);
  return (
    <ToolFrame className="max-w-2xl">
      <input
        aria-label="金额"
        className="vantu-field font-mono"
        inputMode="decimal"
        placeholder={AMOUNT_CN_PLACEHOLDER}
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <ToolResultBox label="大写金额" className={isAmountCnError(result) ? "text-vantu-error" : ""}>
        {result || "—"}
      </ToolResultBox>
      <ToolButtonRow>
        <ToolSecondaryButton disabled={result === ""} onClick={() => copy(result)}>
          复制
        </ToolSecondaryButton>
        <ToolSecondaryButton
          onClick={() => {
            setText("");
            clear();
          }}
        >
          清空
        </ToolSecondaryButton>
      </ToolButtonRow>
      <ToolCopyStatus status={status} />
    </ToolFrame>
  );
}
