import { useState } from "react";
import { ToolPrimaryButton, ToolSecondaryButton } from "../kit/buttons";
import { SelectField } from "@/tools/kit";
import { downloadFile } from "../kit/download";
import { NumberField } from "../kit/fields";
import { useObjectUrl } from "../kit/objectUrl";
import type { ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { useBusy, useToolAction } from "../kit/useToolAction";
import { canvasBlob } from "./canvas";
import { drawSized } from "./drawing";
import type { ImageMime } from "./encode";
import {
  readTargetKb,
  searchQuality,
  SIZE_DEFAULT_KB,
  SIZE_FAILED,
  SIZE_FORMATS,
  SIZE_NOT_YET,
  SIZE_PROMPT,
  sizeDropText,
  sizeFileName,
  sizeResultLine,
  targetBytes,
  targetWarning,
} from "./imageSize";
import { checkPicture, PICTURE_ACCEPT, PICTURE_LOAD_FAILED, PICTURE_MISSING } from "./picture";
import { LocalOnlyNote, PictureColumns, PictureDropZone, PicturePreview } from "./PictureControls";
import { usePicture } from "./usePicture";

type Result = { blob: Blob; mime: ImageMime; line: string };

/** Lets the page's thread paint the busy label before the synchronous encodings start. */
const nextPaint = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

/** Searches the encoder quality whose output comes closest to a target size. */
export default function ImageSizeTool(_props: ToolProps) {
  const { picture, load } = usePicture({ forgetOnFailure: true });
  const [fileBytes, setFileBytes] = useState(0);
  const [targetKb, setTargetKb] = useState(SIZE_DEFAULT_KB);
  const [mime, setMime] = useState<ImageMime>("image/jpeg");
  const [maxSide, setMaxSide] = useState(Number.NaN);
  const [result, setResult] = useState<Result | null>(null);
  const [previewUrl, setPreview] = useObjectUrl();
  const { error, run } = useToolAction();
  const [compressing, during] = useBusy();
  const kb = readTargetKb(String(targetKb));

  const forget = () => {
    setResult(null);
    setPreview(null);
  };

  const choose = (file: File) =>
    run(async () => {
      await load(file, checkPicture);
      forget();
      setFileBytes(file.size);
    }, PICTURE_LOAD_FAILED);

  const compress = () =>
    during(() =>
      run(async () => {
        forget();
        if (!picture) throw new Error(PICTURE_MISSING);
        await nextPaint();
        const canvas = drawSized(picture, maxSide);
        const found = await searchQuality(targetBytes(kb), mime, (q) => canvas.toDataURL(mime, q));
        if (!found.ok) throw new Error(found.error);
        const blob = await canvasBlob(canvas, mime, found.quality);
        setResult({ blob, mime, line: sizeResultLine(fileBytes, blob.size, found.quality) });
        setPreview(blob);
      }, SIZE_FAILED),
    );

  const save = () =>
    run(() => {
      if (!result) throw new Error(SIZE_NOT_YET);
      downloadFile(result.blob, result.mime, sizeFileName(result.mime));
    }, SIZE_FAILED);

  return (
    <ToolFrame>
      <PictureColumns result={<PicturePreview url={previewUrl} alt="压缩结果" />}>
        <PictureDropZone
          accept={PICTURE_ACCEPT}
          prompt={SIZE_PROMPT}
          loaded={picture && sizeDropText(picture.width, picture.height, fileBytes)}
          onFile={choose}
        />
        <NumberField label="目标 KB" value={targetKb} onChange={setTargetKb} />
        <ToolError message={targetWarning(kb)} />
        <SelectField
          label="格式"
          value={mime}
          options={SIZE_FORMATS.map((f) => ({ id: f.mime, label: f.label }))}
          onChange={setMime}
        />
        <NumberField label="最大边长（可选，px）" placeholder="不限制" value={maxSide} onChange={setMaxSide} />
        <ToolButtonRow>
          <ToolPrimaryButton disabled={compressing} onClick={compress}>
            {compressing ? "压缩中…" : "压缩"}
          </ToolPrimaryButton>
          <ToolSecondaryButton onClick={save}>下载</ToolSecondaryButton>
        </ToolButtonRow>
        <ToolError message={error} />
        {result ? <ToolNote>{result.line}</ToolNote> : null}
      </PictureColumns>
      <LocalOnlyNote />
    </ToolFrame>
  );
}
