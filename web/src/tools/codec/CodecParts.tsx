import { useState, type ReactNode } from "react";
import {
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolLinkButton,
  ToolOptions,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  useCopyStatus,
  usePrefilledInput,
} from "@/tools/kit";
import type { Outcome } from "../result";

/** A titled result box with its own "复制" link-button, disabled while the box is empty. */
export function TitledResult({ title, text, onCopy }: { title: string; text: string; onCopy: () => void }) {
  return (
    <section className="flex flex-col gap-1">
      <div className="flex items-center justify-between">
        <span className="text-vantu-t2 font-medium">{title}</span>
        <ToolLinkButton disabled={!text} onClick={onCopy}>
          复制
        </ToolLinkButton>
      </div>
      <ToolResultBox label={title} className="min-h-[2.5rem]">
        {text}
      </ToolResultBox>
    </section>
  );
}

/** The result of a converter that works on its buttons: a failure shows its sentence and empties the box. */
export function useRequestedResult() {
  const [result, setResult] = useState("");
  const [error, setError] = useState("");
  const { status, copy, clear } = useCopyStatus();
  const show = (outcome: Outcome<{ output: string }>) => {
    clear();
    setError(outcome.ok ? "" : outcome.error);
    setResult(outcome.ok ? outcome.output : "");
  };
  return { result, error, status, show, copyResult: () => copy(result) };
}

/** The error line, the "结果" box with its "复制" and the copy word of `useRequestedResult`. */
export function RequestedResult({ state }: { state: ReturnType<typeof useRequestedResult> }) {
  return (
    <>
      <ToolError message={state.error} />
      <TitledResult title="结果" text={state.result} onCopy={state.copyResult} />
      <ToolCopyStatus status={state.status} />
    </>
  );
}

/** The live result of a two-way converter; "（空）" while there is nothing. */
export function LiveResult({ text }: { text: string }) {
  return (
    <ToolResultBox label="结果" className="min-h-[4rem]">
      {text || <span className="text-vantu-memo-ink-muted">（空）</span>}
    </ToolResultBox>
  );
}

export type CodecMode = "encode" | "decode";
const MODES = [
  { id: "encode", label: "编码" },
  { id: "decode", label: "解码" },
] as const;

/** The input, mode and copy word of a live two-way converter, with its "示例" and "清空". */
export function useTwoWay(initialInput: string | undefined, sample: string) {
  const [input, setInput] = usePrefilledInput(initialInput);
  const [mode, setMode] = useState<CodecMode>("encode");
  const { status, copy, clear } = useCopyStatus();
  const loadSample = () => {
    setInput(sample);
    setMode("encode");
    clear();
  };
  const empty = () => {
    setInput("");
    clear();
  };
  return { input, setInput, mode, setMode, status, copy, loadSample, empty };
}

/** The mode pills and the "示例" button. */
export function ModeRow({ mode, onMode, onSample }: { mode: CodecMode; onMode: (mode: CodecMode) => void; onSample: () => void }) {
  return (
    <ToolButtonRow>
      <ToolOptions label="模式" options={MODES} value={mode} onChange={onMode} />
      <ToolSecondaryButton onClick={onSample}>示例</ToolSecondaryButton>
    </ToolButtonRow>
  );
}

/** "复制", the tool's own actions, "清空" and the copy word. */
export function ConverterActions({
  onCopy,
  onEmpty,
  status,
  children,
}: {
  onCopy: () => void;
  onEmpty: () => void;
  status: string;
  children?: ReactNode;
}) {
  return (
    <ToolButtonRow>
      <ToolPrimaryButton onClick={onCopy}>复制</ToolPrimaryButton>
      {children}
      <ToolSecondaryButton onClick={onEmpty}>清空</ToolSecondaryButton>
      <ToolCopyStatus status={status} />
    </ToolButtonRow>
  );
}
