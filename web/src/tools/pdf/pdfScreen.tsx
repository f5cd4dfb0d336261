// Pieces the PDF tools' screens share: reading a chosen file, its button and the busy button.
import { useCallback, useState, type ReactNode } from "react";
import { failureText, FilePickButton, ToolError, ToolNote, ToolPrimaryButton, useToolAction } from "@/tools/kit";
import { checkPdfFile, PDF_ACCEPT, probePageCount } from "./pdfCommon";
import { orThrow } from "../result";

export type ChosenDocument = { name: string; bytes: Uint8Array; pages: number };

/** A chosen file's bytes after the 50 MiB check; throws the sentence for the error line. */
export async function readPdfChoice(file: File): Promise<{ name: string; bytes: Uint8Array }> {
  orThrow(checkPdfFile(file));
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
}

/** The chosen file with its page count from pdf-lib's probe. */
export async function readProbedPdf(file: File): Promise<ChosenDocument> {
  const chosen = await readPdfChoice(file);
  const probe = orThrow(await probePageCount(chosen.bytes));
  return { ...chosen, pages: probe.pages };
}

/** "选择 PDF", then what the tool says about the chosen file. */
export function PdfPickButton({ text, onFile }: { text?: string; onFile: (file: File) => void }) {
  return <FilePickButton label="选择 PDF" value={text ?? "选择 PDF"} accept={PDF_ACCEPT} onFiles={([file]) => onFile(file)} />;
}

/** The tool's main button: its busy label, and disabled, while the work runs. */
export function BusyButton({
  busy,
  busyLabel,
  disabled,
  onClick,
  children,
}: {
  busy: boolean;
  busyLabel: string;
  disabled?: boolean;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <ToolPrimaryButton disabled={busy || disabled} onClick={onClick}>
      {busy ? busyLabel : children}
    </ToolPrimaryButton>
  );
}

/**
 * The error line, success note and busy state of a PDF tool. `act` runs the main work (busy
 * label on); `choose` reads a chosen file without it. Both clear the error and note first.
 */
export function usePdfTool() {
  const { error, setError, busy, run } = useToolAction();
  const [note, setNote] = useState("");
  const act = useCallback(
    (work: () => unknown, fallback: string) => {
      setNote("");
      return run(work, fallback);
    },
    [run],
  );
  const choose = useCallback(
    async (work: () => unknown) => {
      setError("");
      setNote("");
      try {
        await work();
      } catch (failure) {
        setError(failureText(failure, "PDF 读取失败"));
      }
    },
    [setError],
  );
  return { error, setError, note, setNote, busy, act, choose };
}

/** The error line with the success note under it. */
export function ErrorAndNote({ error, note }: { error: string; note: string }) {
  return (
    <>
      <ToolError message={error} />
      {note ? <ToolNote>{note}</ToolNote> : null}
    </>
  );
}
