import { useState } from "react";
import {
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolTextArea,
  useCopyStatus,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import { jwtDecode, type JwtDecoded } from "./jwt";
import { TitledResult } from "./CodecParts";

const NOTHING: JwtDecoded = { header: "", payload: "", timeLines: [] };

/** JWT 解码: shows a token's header and payload; the signature is not checked. */
export default function JwtTool({ initialInput }: ToolProps) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [decoded, setDecoded] = useState<JwtDecoded>(NOTHING);
  const [error, setError] = useState("");
  const [copied, setCopied] = useState<"Header" | "Payload">("Header");
  const { status, copy, clear } = useCopyStatus();
  const decode = () => {
    clear();
    const outcome = jwtDecode(input);
    setError(outcome.ok ? "" : outcome.error);
    setDecoded(outcome.ok ? outcome : NOTHING);
  };
  const copyPart = (part: "Header" | "Payload", text: string) => {
    setCopied(part);
    void copy(text);
  };
  return (
    <ToolFrame>
      <ToolTextArea aria-label="JWT" placeholder="粘贴 JWT" value={input} onChange={(e) => setInput(e.target.value)} />
      <div>
        <ToolPrimaryButton onClick={decode}>解码</ToolPrimaryButton>
      </div>
      <ToolError message={error} />
      {decoded.timeLines.map((line) => (
        <ToolNote key={line}>{line}</ToolNote>
      ))}
      <TitledResult title="Header" text={decoded.header} onCopy={() => copyPart("Header", decoded.header)} />
      <TitledResult title="Payload" text={decoded.payload} onCopy={() => copyPart("Payload", decoded.payload)} />
      <ToolCopyStatus status={status === "已复制" ? `已复制 ${copied}` : status} />
    </ToolFrame>
  );
}
