import { useState } from "react";
import {
  TextAreaField,
  TextField,
  ToolButtonRow,
  ToolCopyButton,
  ToolError,
  ToolFieldStack,
  ToolFrame,
  ToolOptions,
  ToolPrimaryButton,
  useToolAction,
  type ToolProps,
} from "@/tools/kit";
import { CONVERSION_FAILED } from "./textTradsimp";
import { PINYIN_DEFAULTS, PINYIN_MODES, toPinyin, type PinyinMode } from "./textPinyin";

/** 汉字转拼音: converts on "转换"; a failure keeps the previous result. */
export default function TextPinyinTool(_: ToolProps) {
  const [text, setText] = useState(PINYIN_DEFAULTS.text);
  const [mode, setMode] = useState<PinyinMode>(PINYIN_DEFAULTS.mode);
  const [separator, setSeparator] = useState(PINYIN_DEFAULTS.separator);
  const [result, setResult] = useState("");
  const { error, busy, run } = useToolAction();
  const convert = () => run(async () => setResult(await toPinyin(text, mode, separator)), CONVERSION_FAILED);
  return (
    <ToolFrame>
      <TextAreaField label="输入文本" value={text} onChange={(event) => setText(event.target.value)} />
      <ToolOptions label="拼音样式" options={PINYIN_MODES} value={mode} onChange={setMode} />
      {mode === "first" ? null : (
        <ToolFieldStack>
          <TextField label="分隔符" placeholder="空格" className="w-40" value={separator} onChange={setSeparator} />
        </ToolFieldStack>
      )}
      <TextAreaField label="拼音" readOnly value={result} />
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={() => void convert()}>
          {busy ? "转换中…" : "转换"}
        </ToolPrimaryButton>
        <ToolCopyButton text={result} />
      </ToolButtonRow>
      <ToolError message={error} />
    </ToolFrame>
  );
}
