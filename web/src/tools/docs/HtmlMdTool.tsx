import { useState } from "react";
import {
  ToolCopyStatus,
  readClipboardText,
  ToolButtonRow,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  ToolTextArea,
  useCopyStatus,
  usePrefilledInput,
  useToolAction,
  type ToolProps,
} from "@/tools/kit";
import { CLIPBOARD_UNREADABLE, HTML_MD_INTRO, HTML_MD_PLACEHOLDER, HTML_MD_SAMPLE, htmlToMarkdown } from "./htmlMd";

/** HTML pasted or read from the clipboard, turned into Markdown on "转换". */
export default function HtmlMdTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [markdown, setMarkdown] = useState("");
  const { error, setError, busy, run } = useToolAction();
  const { status, copy, clear } = useCopyStatus();

  const convert = () =>
    run(async () => {
      const r = await htmlToMarkdown(input);
      setMarkdown(r.ok ? r.markdown : "");
      if (!r.ok) throw new Error(r.error);
    }, "");

  const fromClipboard = async () => {
    setError("");
    try {
      const text = await readClipboardText();
      if (text) setInput(text);
    } catch {
      setError(CLIPBOARD_UNREADABLE);
    }
  };

  const empty = () => {
    setInput("");
    setMarkdown("");
    setError("");
    clear();
  };

  return (
    <ToolFrame>
      <ToolNote>{HTML_MD_INTRO}</ToolNote>
      <ToolTextArea aria-label="HTML" placeholder={HTML_MD_PLACEHOLDER} value={input} onChange={(e) => setInput(e.target.value)} />
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={convert}>
          转换
        </ToolPrimaryButton>
        <ToolSecondaryButton onClick={fromClipboard}>从剪贴板</ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => setInput(HTML_MD_SAMPLE)}>示例</ToolSecondaryButton>
        <ToolSecondaryButton onClick={empty}>清空</ToolSecondaryButton>
        <ToolSecondaryButton disabled={!markdown} onClick={() => copy(markdown)}>
          复制
        </ToolSecondaryButton>
      </ToolButtonRow>
      <ToolCopyStatus status={status} />
      <ToolError message={error} />
      <ToolResultBox label="Markdown">{markdown}</ToolResultBox>
    </ToolFrame>
  );
}
