import { useRef, useState } from "react";
import {
  ToolCopyStatus,
  ToolFrame,
  ToolLinkButton,
  ToolOptions,
  ToolPrimaryButton,
  ToolResultBox,
  ToolTextArea,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { newUuid, textDigest, TEXT_DIGESTS, type TextDigest } from "./hashUuid";

const ALGORITHMS = TEXT_DIGESTS.map((id) => ({ id, label: id.toUpperCase() }));

/** Hash / UUID: a digest of a text, and random version-4 UUIDs. */
export default function HashUuidTool(_props: ToolProps) {
  const [text, setText] = useState("");
  const [algorithm, setAlgorithm] = useState<TextDigest>("sha-256");
  const [hash, setHash] = useState("");
  const [uuid, setUuid] = useState("");
  const [busy, setBusy] = useState(false);
  const runs = useRef(0);
  const { status, copy, clear } = useCopyStatus();

  const compute = async () => {
    clear();
    const run = ++runs.current;
    setBusy(true);
    try {
      const hex = await textDigest(text, algorithm);
      if (run === runs.current) setHash(hex);
    } catch {
      // A failed digest shows nothing new; the button comes back.
    } finally {
      if (run === runs.current) setBusy(false);
    }
  };
  return (
    <ToolFrame>
      <ToolTextArea aria-label="文本" placeholder="要计算哈希的文本" value={text} onChange={(e) => setText(e.target.value)} />
      <ToolOptions label="算法" options={ALGORITHMS} value={algorithm} onChange={setAlgorithm} />
      <div>
        <ToolPrimaryButton disabled={busy} onClick={compute}>
          计算 Hash
        </ToolPrimaryButton>
      </div>
      {hash ? (
        <section className="flex flex-col gap-1">
          <div className="flex items-center justify-between">
            <span className="text-vantu-t2 font-medium">Hash</span>
            <ToolLinkButton onClick={() => copy(hash)}>复制</ToolLinkButton>
          </div>
          <ToolResultBox label="Hash">{hash}</ToolResultBox>
        </section>
      ) : null}
      <hr className="m-0 w-full border-0 border-t border-[var(--vantu-memo-border)]" />
      <div>
        <ToolPrimaryButton
          onClick={() => {
            clear();
            setUuid(newUuid());
          }}
        >
          生成 UUID
        </ToolPrimaryButton>
      </div>
      {uuid ? (
        <div className="flex items-center gap-2">
          <ToolResultBox label="UUID" className="flex-1">
            {uuid}
          </ToolResultBox>
          <ToolLinkButton onClick={() => copy(uuid)}>复制 UUID</ToolLinkButton>
        </div>
      ) : null}
      <ToolCopyStatus status={status} />
    </ToolFrame>
  );
}
