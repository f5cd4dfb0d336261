import { useState } from "react";
import {
  downloadFile,
  FileDropZone,
  ToolButtonRow,
  ToolCheckbox,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolSecondaryButton,
  useToolAction,
  type ToolProps,
} from "@/tools/kit";
import { toggleTicked } from "../sheet/workbook";
import { checkArchiveSize } from "./zip";
import {
  checkZipHeader,
  exportedNote,
  extractZipEntry,
  readZipPreview,
  ZIP_NOTHING_TICKED,
  ZIP_PREVIEW_PROMPT,
  zipEntryDetail,
  zipPreviewTitle,
  type ZipListing,
} from "./zipPreview";
import { orThrow } from "../result";

type Opened = { name: string; bytes: Uint8Array; listing: ZipListing };

/** Lists an archive's entries and extracts the ticked files one by one, all on this computer. */
export default function ZipPreviewTool(_props: ToolProps) {
  const [opened, setOpened] = useState<Opened | null>(null);
  const [ticked, setTicked] = useState<string[]>([]);
  const [note, setNote] = useState("");
  const { error, busy, run } = useToolAction();

  const choose = ([file]: File[]) =>
    run(async () => {
      setNote("");
      setTicked([]);
      setOpened(null);
      orThrow(checkZipHeader(file.name, new Uint8Array(await file.slice(0, 4).arrayBuffer())));
      orThrow(checkArchiveSize(file));
      const bytes = new Uint8Array(await file.arrayBuffer());
      const listing = orThrow(await readZipPreview(file.name, bytes));
      setOpened({ name: file.name, bytes, listing });
    }, "");

  const extract = () =>
    run(async () => {
      setNote("");
      if (!opened) return;
      if (ticked.length === 0) throw new Error(ZIP_NOTHING_TICKED);
      for (const path of ticked) {
        const entry = orThrow(await extractZipEntry(opened.bytes, path));
        downloadFile(entry.bytes, "application/octet-stream", entry.name);
      }
      setNote(exportedNote(ticked.length));
    }, "");

  const files = opened?.listing.entries.filter((e) => !e.dir) ?? [];
  return (
    <ToolFrame>
      <FileDropZone onFiles={choose}>{opened ? zipPreviewTitle(opened.name, opened.listing) : ZIP_PREVIEW_PROMPT}</FileDropZone>
      {opened ? (
        <>
          <ToolButtonRow>
            <ToolSecondaryButton onClick={() => setTicked(files.map((e) => e.path))}>全选</ToolSecondaryButton>
            <ToolPrimaryButton disabled={busy || ticked.length === 0} onClick={extract}>
              解压选中
            </ToolPrimaryButton>
          </ToolButtonRow>
          <ul aria-label="压缩包内容" className="m-0 flex list-none flex-col gap-1 p-0 text-vantu-t4">
            {opened.listing.entries.map((entry) => (
              <li key={entry.path} className="break-all">
                {entry.dir ? (
                  <span className="font-mono text-vantu-memo-ink-muted">{entry.path}</span>
                ) : (
                  <ToolCheckbox
                    label={
                      <span>
                        <span className="font-mono">{entry.path}</span>
                        <span className="text-vantu-memo-ink-muted">{zipEntryDetail(entry)}</span>
                      </span>
                    }
                    checked={ticked.includes(entry.path)}
                    onChange={() => setTicked((list) => toggleTicked(list, entry.path))}
                  />
                )}
              </li>
            ))}
          </ul>
        </>
      ) : null}
      <ToolError message={error} />
      {note ? <ToolNote>{note}</ToolNote> : null}
    </ToolFrame>
  );
}
