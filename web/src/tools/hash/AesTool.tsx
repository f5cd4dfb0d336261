import { useState } from "react";
import {
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolSecondaryButton,
  SelectField,
  ToolTextArea,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { aesDecrypt, aesEncrypt } from "./aes";

type Operation = "encrypt" | "decrypt";
const OPERATIONS = [
  { id: "encrypt", label: "加密" },
  { id: "decrypt", label: "解密" },
] as const;

/** AES 加解密: password-based AES-GCM; the key is derived again on every run and never kept. */
export default function AesTool(_props: ToolProps) {
  const [operation, setOperation] = useState<Operation>("encrypt");
  const [password, setPassword] = useState("");
  const [input, setInput] = useState("");
  const [output, setOutput] = useState("");
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);
  const { status, copy, clear } = useCopyStatus();
  const run = async () => {
    setError("");
    clear();
    setBusy(true);
    try {
      const outcome = operation === "encrypt" ? await aesEncrypt(input, password) : await aesDecrypt(input, password);
      setError(outcome.ok ? "" : outcome.error);
      setOutput(outcome.ok ? outcome.output : "");
    } finally {
      setBusy(false);
    }
  };
  const label = operation === "encrypt" ? "加密" : "解密";
  return (
    <ToolFrame>
      <ToolNote>浏览器/客户端本地加密，不上传；忘记密码无法恢复。AES-GCM + PBKDF2-SHA256（10 万次）</ToolNote>
      <ToolButtonRow>
        <SelectField label="操作" options={OPERATIONS} value={operation} onChange={setOperation} />
        <label className="inline-flex min-w-0 flex-1 items-center gap-2 text-vantu-t2">
          密码
          <input
            type="password"
            autoComplete="off"
            className="vantu-field min-w-0 flex-1"
            value={password}
            onChange={(e) => setPassword(e.target.value)}
          />
        </label>
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={run}>
          {busy ? "处理中…" : label}
        </ToolPrimaryButton>
        <ToolSecondaryButton disabled={!output} onClick={() => copy(output)}>
          复制结果
        </ToolSecondaryButton>
        <ToolCopyStatus status={status} />
      </ToolButtonRow>
      <ToolTextArea
        aria-label="输入"
        placeholder={operation === "encrypt" ? "明文" : "Base64 密文"}
        value={input}
        onChange={(e) => setInput(e.target.value)}
      />
      <ToolError message={error} />
      <ToolTextArea aria-label="输出" placeholder="输出" readOnly value={output} />
    </ToolFrame>
  );
}
