import { useEffect, useRef, useState } from "react";
import {
  FileDropZone,
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolCopyList,
  ToolNote,
  ToolOptionButton,
  ToolPrimaryButton,
  ToolSecondaryButton,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import {
  DEFAULT_FILE_DIGESTS,
  FILE_DIGESTS,
  fileDigests,
  fileSizeText,
  progressText,
  toggleFileDigest,
  type FileDigest,
  type FileDigestResult,
} from "./fileHash";

/** 文件哈希: MD5 and SHA digests of a local file, with progress; nothing is uploaded. */
export default function FileHashTool(_props: ToolProps) {
  const [file, setFile] = useState<File | null>(null);
  const [chosen, setChosen] = useState<FileDigest[]>(DEFAULT_FILE_DIGESTS);
  const [results, setResults] = useState<FileDigestResult[]>([]);
  const [warning, setWarning] = useState("");
  const [error, setError] = useState("");
  const [progress, setProgress] = useState<number | null>(null);
  const [busy, setBusy] = useState(false);
  const { status, copy, clear: clearCopy } = useCopyStatus();
  // The running calculation; a newer run, another file or leaving the tool stops it.
  const running = useRef<AbortController | null>(null);
  useEffect(() => () => running.current?.abort(), []);

  const reset = (next: File | null) => {
    running.current?.abort();
    running.current = null;
    setBusy(false);
    setFile(next);
    setResults([]);
    setWarning("");
    setError("");
    setProgress(null);
    clearCopy();
  };

  const calculate = async () => {
    reset(file);
    const controller = new AbortController();
    running.current = controller;
    setBusy(true);
    const outcome = await fileDigests(file, chosen, setProgressIf(controller, setProgress), controller.signal);
    if (controller.signal.aborted) return;
    running.current = null;
    setBusy(false);
    if (!outcome.ok) {
      setError(outcome.error);
      return;
    }
    setResults(outcome.results);
    setWarning(outcome.warning ?? "");
  };

  return (
    <ToolFrame>
      <FileDropZone onFiles={(files) => reset(files[0])}>
        {file ? `${file.name}（${fileSizeText(file.size)}）` : "点击或拖拽文件到此处"}
      </FileDropZone>
      <ToolButtonRow>
        {FILE_DIGESTS.map((d) => (
          <ToolOptionButton key={d.id} selected={chosen.includes(d.id)} onClick={() => setChosen(toggleFileDigest(chosen, d.id))}>
            {d.label}
          </ToolOptionButton>
        ))}
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={calculate}>
          {busy ? "计算中…" : "计算"}
        </ToolPrimaryButton>
        <ToolSecondaryButton onClick={() => reset(null)}>清空</ToolSecondaryButton>
      </ToolButtonRow>
      {progress !== null ? <ToolNote>{progressText(progress)}</ToolNote> : null}
      <ToolError message={error} />
      <ToolCopyList
        label="结果"
        items={results.map((r) => ({ key: r.algo, caption: `${r.algo.toUpperCase()} · ${r.ms} ms`, text: r.hex }))}
        onCopy={copy}
      />
      <ToolError message={warning} />
      <ToolCopyStatus status={status} tone="primary" />
      <ToolNote>所有计算都在本机完成，文件不会上传</ToolNote>
    </ToolFrame>
  );
}

/** Progress of a run reaches the screen only while the run is still the current one. */
function setProgressIf(controller: AbortController, set: (fraction: number) => void) {
  return (fraction: number) => {
    if (!controller.signal.aborted) set(fraction);
  };
}
