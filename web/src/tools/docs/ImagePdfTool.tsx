import { useEffect, useRef, useState } from "react";
import {
  downloadFile,
  FileDropZone,
  SelectField,
  ToolButtonRow,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolSecondaryButton,
  useToolAction,
  type ToolProps,
} from "@/tools/kit";
import { moveItem, PDF_MIME } from "../pdf/pdfCommon";
import {
  DEFAULT_PDF_OPTIONS,
  IMAGE_PDF_ACCEPT,
  IMAGE_PDF_DONE,
  IMAGE_PDF_FAILED,
  IMAGE_PDF_FILE,
  IMAGE_PDF_INTRO,
  IMAGE_PDF_MAX,
  IMAGE_PDF_NONE,
  IMAGE_PDF_PROMPT,
  IMAGE_PDF_QUALITY,
  imageEntryText,
  imagesToPdf,
  PDF_MARGINS,
  PDF_ORIENTATIONS,
  PDF_PAGE_SIZES,
  readPdfOptions,
  screenPdfImages,
  unreadableImage,
  type PdfOrientation,
  type PdfPageSize,
} from "./imagePdf";
import { pictureToJpeg, readPictureSize } from "./pictureCanvas";
import { orThrow } from "../result";

type Entry = { id: number; name: string; size: number; width: number; height: number; url: string; file: File };

const MARGIN_OPTIONS = PDF_MARGINS.map((m) => ({ id: String(m), label: `${m} pt` }));

/** Pictures in the order the user arranges, written into one PDF on this computer. */
export default function ImagePdfTool(_props: ToolProps) {
  const [entries, setEntries] = useState<Entry[]>([]);
  const [pageSize, setPageSize] = useState<PdfPageSize>(DEFAULT_PDF_OPTIONS.pageSize);
  const [orientation, setOrientation] = useState<PdfOrientation>(DEFAULT_PDF_OPTIONS.orientation);
  const [margin, setMargin] = useState(String(DEFAULT_PDF_OPTIONS.margin));
  const [note, setNote] = useState("");
  const { error, setError, busy, run } = useToolAction();
  const nextId = useRef(0);
  const listed = useRef(entries);
  listed.current = entries;
  useEffect(() => () => listed.current.forEach((e) => URL.revokeObjectURL(e.url)), []);

  const add = async (files: File[]) => {
    setError("");
    setNote("");
    const screened = screenPdfImages(entries.length, files);
    if (entries.length + files.length > IMAGE_PDF_MAX) return setError(screened.error ?? "");
    let last = "";
    const added: Entry[] = [];
    for (const file of files) {
      const check = screenPdfImages(0, [file]);
      if (check.error) {
        last = check.error;
        continue;
      }
      const size = await readPictureSize(file);
      if (!size) {
        last = unreadableImage(file.name);
        continue;
      }
      added.push({ id: nextId.current++, name: file.name, size: file.size, ...size, url: URL.createObjectURL(file), file });
    }
    setEntries((list) => [...list, ...added]);
    setError(last);
  };

  const remove = (entry: Entry) => {
    URL.revokeObjectURL(entry.url);
    setEntries((list) => list.filter((e) => e !== entry));
  };

  const generate = () =>
    run(async () => {
      setNote("");
      if (entries.length === 0) throw new Error(IMAGE_PDF_NONE);
      const images = [];
      for (const entry of entries) images.push(await pictureToJpeg(entry.file, IMAGE_PDF_QUALITY));
      const pdf = orThrow(imagesToPdf(images, readPdfOptions({ pageSize, orientation, margin: Number(margin) })));
      downloadFile(pdf.bytes, PDF_MIME, IMAGE_PDF_FILE);
      setNote(IMAGE_PDF_DONE);
    }, IMAGE_PDF_FAILED);

  return (
    <ToolFrame>
      <ToolNote>{IMAGE_PDF_INTRO}</ToolNote>
      <FileDropZone accept={IMAGE_PDF_ACCEPT} multiple onFiles={add}>
        {IMAGE_PDF_PROMPT}
      </FileDropZone>
      {entries.length > 0 ? (
        <ul aria-label="图片列表" className="m-0 flex list-none flex-col gap-2 p-0">
          {entries.map((entry, i) => (
            <li key={entry.id} className="flex items-center gap-3">
              <img src={entry.url} alt="" className="h-12 w-12 shrink-0 rounded-vantu-md object-cover" />
              <div className="min-w-0 flex-1">
                <p className="m-0 truncate text-vantu-t2">{entry.name}</p>
                <ToolNote>{imageEntryText(entry.width, entry.height, entry.size)}</ToolNote>
              </div>
              <ToolSecondaryButton disabled={i === 0} onClick={() => setEntries((list) => moveItem(list, i, -1))}>
                上移
              </ToolSecondaryButton>
              <ToolSecondaryButton disabled={i === entries.length - 1} onClick={() => setEntries((list) => moveItem(list, i, 1))}>
                下移
              </ToolSecondaryButton>
              <ToolSecondaryButton onClick={() => remove(entry)}>删除</ToolSecondaryButton>
            </li>
          ))}
        </ul>
      ) : null}
      <ToolButtonRow className="gap-4">
        <SelectField label="页面尺寸" options={PDF_PAGE_SIZES} value={pageSize} onChange={setPageSize} className="w-28" />
        <SelectField label="方向" options={PDF_ORIENTATIONS} value={orientation} onChange={setOrientation} className="w-24" />
        <SelectField label="页边距" options={MARGIN_OPTIONS} value={margin} onChange={setMargin} className="w-24" />
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton disabled={busy} onClick={generate}>
          {busy ? "生成中…" : "生成 PDF 并下载"}
        </ToolPrimaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
      {note ? <ToolNote>{note}</ToolNote> : null}
    </ToolFrame>
  );
}
