import { useState } from "react";
import {
  ToolButtonRow,
  ToolCheckbox,
  ToolCopyStatus,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  SelectField,
  ToolTextArea,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { CRC32_SAMPLE, crc32Lines, crc32Text, crc32WholeCopyText, type HexCase } from "./crc32";

const CASES = [
  { id: "upper", label: "大写" },
  { id: "lower", label: "小写" },
] as const;

/** CRC32 校验: the CRC-32 of a text, whole or line by line, live. */
export default function Crc32Tool(_props: ToolProps) {
  const [text, setText] = useState("");
  const [byLine, setByLine] = useState(false);
  const [letterCase, setLetterCase] = useState<HexCase>("upper");
  const { status, copy } = useCopyStatus();
  const whole = crc32Text(text, letterCase);
  const lines = byLine ? crc32Lines(text, letterCase) : null;
  return (
    <ToolFrame>
      <ToolNote>标准 CRC-32/ISO-HDLC，与 zip/PNG 校验一致</ToolNote>
      <ToolTextArea aria-label="文本" placeholder="输入文本（UTF-8）" value={text} onChange={(e) => setText(e.target.value)} />
      <ToolButtonRow>
        <ToolCheckbox label="按行分段" checked={byLine} onChange={setByLine} />
        <SelectField label="十六进制" options={CASES} value={letterCase} onChange={setLetterCase} />
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolSecondaryButton onClick={() => setText(CRC32_SAMPLE)}>示例</ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => setText("")}>清空</ToolSecondaryButton>
        <ToolPrimaryButton onClick={() => copy(lines ? lines.summaryText : crc32WholeCopyText(whole))}>复制</ToolPrimaryButton>
        <ToolCopyStatus status={status} />
      </ToolButtonRow>
      <ToolResultBox label="结果">
        {lines
          ? [
              ...lines.lines.map((l) => `L${l.number}: ${l.hex}`),
              `整体: ${lines.total.hex}（十进制 ${lines.total.decimal}）`,
            ].join("\n")
          : `十六进制：${whole.hex}\n十进制：${whole.decimal}`}
      </ToolResultBox>
    </ToolFrame>
  );
}
