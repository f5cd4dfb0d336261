import { useRef, useState } from "react";
import { ToolPrimaryButton, ToolSecondaryButton } from "../kit/buttons";
import { downloadFile } from "../kit/download";
import type { ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { useToolAction } from "../kit/useToolAction";
import {
  EXIF_ACCEPT,
  EXIF_LOCAL_NOTE,
  EXIF_NO_ROWS,
  EXIF_PARSING,
  EXIF_PROMPT,
  EXIF_STRIP_FAILED,
  EXIF_STRIPPED,
  exifRows,
  isJpeg,
  readExif,
  strippedFileName,
  stripExif,
  type ExifRow,
} from "./imageExif";
import { LocalOnlyNote, PictureDropZone } from "./PictureControls";

type Loaded = { name: string; bytes: Uint8Array; jpeg: boolean };

/** Shows a JPEG's camera, exposure, time and place fields and saves a copy without its metadata. */
export default function ImageExifTool(_props: ToolProps) {
  const [file, setFile] = useState<Loaded | null>(null);
  const [rows, setRows] = useState<ExifRow[] | null>(null);
  const [parsing, setParsing] = useState(false);
  const [done, setDone] = useState("");
  const [zone, setZone] = useState(0);
  const { error, setError, run } = useToolAction();
  const reading = useRef(0);

  const choose = (chosen: File) => {
    const ask = ++reading.current;
    setRows(null);
    setDone("");
    void run(async () => {
      const bytes = new Uint8Array(await chosen.arrayBuffer());
      if (ask !== reading.current) return;
      const jpeg = isJpeg(bytes);
      setFile({ name: chosen.name, bytes, jpeg });
      setParsing(jpeg);
      const read = await readExif(bytes).finally(() => ask === reading.current && setParsing(false));
      if (ask !== reading.current) return;
      if (!read.ok) throw new Error(read.error);
      setRows(exifRows(read.tags));
    }, "读取失败");
  };

  const strip = () =>
    run(async () => {
      setDone("");
      if (!file) return;
      const stripped = stripExif(file.bytes);
      if (!stripped.ok) throw new Error(stripped.error);
      downloadFile(stripped.bytes as Uint8Array<ArrayBuffer>, "image/jpeg", strippedFileName(file.name));
      setDone(EXIF_STRIPPED);
    }, EXIF_STRIP_FAILED);

  const reset = () => {
    reading.current++;
    setFile(null);
    setRows(null);
    setParsing(false);
    setDone("");
    setError("");
    setZone((n) => n + 1);
  };

  return (
    <ToolFrame>
      <PictureDropZone key={zone} accept={EXIF_ACCEPT} prompt={EXIF_PROMPT} loaded={file?.name} onFile={choose} />
      <ToolButtonRow>
        <ToolPrimaryButton disabled={!file?.jpeg} onClick={strip}>
          清除 EXIF 并下载
        </ToolPrimaryButton>
        <ToolSecondaryButton onClick={reset}>清空</ToolSecondaryButton>
      </ToolButtonRow>
      {parsing ? <ToolNote>{EXIF_PARSING}</ToolNote> : null}
      <ToolError message={error} />
      {done ? <ToolNote tone="primary">{done}</ToolNote> : null}
      {rows && rows.length === 0 ? <ToolNote>{EXIF_NO_ROWS}</ToolNote> : null}
      {rows && rows.length > 0 ? (
        <dl className="m-0 grid grid-cols-[auto_1fr] gap-x-4 gap-y-1 text-vantu-t2">
          {rows.map((r) => (
            <div key={r.label} className="contents">
              <dt className="text-vantu-memo-ink-muted">{r.label}</dt>
              <dd className="m-0 font-mono select-text">{r.value}</dd>
            </div>
          ))}
        </dl>
      ) : null}
      <LocalOnlyNote text={EXIF_LOCAL_NOTE} />
    </ToolFrame>
  );
}
