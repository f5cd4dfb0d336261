import { useCallback, useEffect, useRef, useState } from "react";
import {
  TextAreaField,
  ToolButtonRow,
  ToolCheckbox,
  ToolCopyButton,
  ToolError,
  ToolFrame,
  ToolOptions,
  ToolPrimaryButton,
  ToolSecondaryButton,
  type ToolProps,
} from "@/tools/kit";
import {
  CHINESE_DIRECTIONS,
  CHINESE_STANDARDS,
  conversionErrorText,
  convertChinese,
  TRADSIMP_DEBOUNCE_MS,
  TRADSIMP_DEFAULTS,
  TRADSIMP_SAMPLES,
  type ChineseDirection,
  type ChineseStandard,
} from "./textTradsimp";

/** 繁简转换: live (200 ms after the last change) or on "转换"; only the latest conversion shows. */
export default function TextTradsimpTool(_: ToolProps) {
  const [direction, setDirection] = useState<ChineseDirection>(TRADSIMP_DEFAULTS.direction);
  const [standard, setStandard] = useState<ChineseStandard>(TRADSIMP_DEFAULTS.standard);
  const [live, setLive] = useState(TRADSIMP_DEFAULTS.live);
  const [text, setText] = useState(TRADSIMP_SAMPLES.s2t);
  const [output, setOutput] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const latest = useRef(0);

  const convert = useCallback(async (input: string, to: ChineseDirection, region: ChineseStandard) => {
    const attempt = ++latest.current;
    setBusy(true);
    setError("");
    try {
      const converted = await convertChinese(input, to, region);
      if (attempt === latest.current) setOutput(converted);
    } catch (failure) {
      if (attempt === latest.current) setError(conversionErrorText(failure));
    } finally {
      if (attempt === latest.current) setBusy(false);
    }
  }, []);

  useEffect(() => {
    if (!live) return;
    const timer = setTimeout(() => void convert(text, direction, standard), TRADSIMP_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [live, text, direction, standard, convert]);

  // A conversion still on its way when the tool is left is ignored.
  useEffect(() => () => void latest.current++, []);

  return (
    <ToolFrame>
      <ToolButtonRow>
        <ToolOptions label="方向" options={CHINESE_DIRECTIONS} value={direction} onChange={setDirection} />
        <ToolOptions label="地区标准" options={CHINESE_STANDARDS} value={standard} onChange={setStandard} />
        <ToolCheckbox label="实时转换" checked={live} onChange={setLive} />
      </ToolButtonRow>
      <div className="grid gap-3 sm:grid-cols-2">
        <TextAreaField label="输入" value={text} onChange={(event) => setText(event.target.value)} />
        <TextAreaField label={busy ? "输出…" : "输出"} aria-label="输出" readOnly value={output} />
      </div>
      <ToolButtonRow>
        {live ? null : (
          <ToolPrimaryButton disabled={busy} onClick={() => void convert(text, direction, standard)}>
            转换
          </ToolPrimaryButton>
        )}
        <ToolCopyButton text={output} />
        <ToolSecondaryButton
          onClick={() => {
            setText("");
            setOutput("");
          }}
        >
          清空
        </ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => setText(TRADSIMP_SAMPLES[direction])}>示例</ToolSecondaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
    </ToolFrame>
  );
}
