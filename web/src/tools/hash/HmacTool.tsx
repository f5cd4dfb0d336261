import { useRef, useState } from "react";
import { ToolError, ToolFrame, ToolPrimaryButton, ToolResultBox, ToolTextArea, type ToolProps } from "@/tools/kit";
import { hmacSha256Hex } from "./hmac";

/** HMAC 生成: HMAC-SHA256 of a text under a key, in lower-case hex. */
export default function HmacTool(_props: ToolProps) {
  const [key, setKey] = useState("secret");
  const [text, setText] = useState("hello");
  const [signature, setSignature] = useState("");
  const [error, setError] = useState("");
  const runs = useRef(0);
  const sign = async () => {
    const run = ++runs.current;
    const outcome = await hmacSha256Hex(key, text);
    if (run !== runs.current) return;
    // A failure keeps the previous signature.
    setError(outcome.ok ? "" : outcome.error);
    if (outcome.ok) setSignature(outcome.hex);
  };
  return (
    <ToolFrame>
      <input aria-label="密钥" className="vantu-field font-mono" placeholder="密钥" value={key} onChange={(e) => setKey(e.target.value)} />
      <ToolTextArea aria-label="文本" placeholder="要签名的文本" value={text} onChange={(e) => setText(e.target.value)} />
      <div>
        <ToolPrimaryButton onClick={sign}>生成 HMAC-SHA256</ToolPrimaryButton>
      </div>
      <ToolError message={error} />
      {signature ? <ToolResultBox label="签名">{signature}</ToolResultBox> : null}
    </ToolFrame>
  );
}
