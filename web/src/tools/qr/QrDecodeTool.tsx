import { useRef, useState } from "react";
import {
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolLinkButton,
  ToolResultBox,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { readQrFromFile } from "./qrRead";

/** 二维码识别: reads a QR code from a local picture. */
export default function QrDecodeTool(_props: ToolProps) {
  const [text, setText] = useState<string | null>(null);
  const [error, setError] = useState("");
  const attempts = useRef(0);
  const { status, copy, clear } = useCopyStatus();
  const read = async (file: File | undefined) => {
    const attempt = ++attempts.current;
    setError("");
    setText(null);
    clear();
    if (!file) return;
    const outcome = await readQrFromFile(file);
    if (attempt !== attempts.current) return;
    if (outcome.ok) setText(outcome.text);
    else setError(outcome.error);
  };
  return (
    <ToolFrame>
      <input
        type="file"
        accept="image/*"
        aria-label="选择图片"
        className="max-w-full text-vantu-t4"
        onChange={(e) => void read(e.target.files?.[0])}
      />
      <ToolError message={error} />
      {text !== null ? (
        <>
          <ToolResultBox label="识别结果">{text}</ToolResultBox>
          <ToolButtonRow>
            <ToolLinkButton onClick={() => copy(text)}>复制</ToolLinkButton>
            <ToolCopyStatus status={status} />
          </ToolButtonRow>
        </>
      ) : null}
    </ToolFrame>
  );
}
