import { useEffect, useState } from "react";
import { ToolSecondaryButton } from "../kit/buttons";
import type { ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { useToolAction } from "../kit/useToolAction";
import { downloadCanvas } from "./canvas";
import { drawRotated } from "./drawing";
import {
  megapixelWarning,
  outputSizeText,
  ROTATE_BUTTONS,
  ROTATE_FAILED,
  ROTATE_FILES,
  ROTATE_PROMPT,
  rotatedSize,
  type RotateOp,
} from "./imageRotate";
import { checkPictureType, messageOf, originalSizeText, PICTURE_ACCEPT, PICTURE_LOAD_FAILED, PICTURE_MISSING } from "./picture";
import { LocalOnlyNote, PictureColumns, PictureDropZone, PicturePreview, PngJpegDownloads } from "./PictureControls";
import { usePicture } from "./usePicture";
import { usePreview } from "./usePreview";

/** Quarter turns and mirrors applied in order, previewed after every change. */
export default function ImageRotateTool(_props: ToolProps) {
  const { picture, load } = usePicture({ forgetOnFailure: true });
  const [ops, setOps] = useState<RotateOp[]>([]);
  const [drawError, setDrawError] = useState("");
  const { url, show } = usePreview();
  const { error, run } = useToolAction();

  useEffect(() => {
    if (!picture) return void show(null);
    const failed = (e: unknown) => setDrawError(messageOf(e, ROTATE_FAILED));
    try {
      setDrawError("");
      show(drawRotated(picture, ops)).catch(failed);
    } catch (e) {
      failed(e);
    }
  }, [picture, ops, show]);

  const choose = (file: File) =>
    run(async () => {
      await load(file, checkPictureType);
      setOps([]);
    }, PICTURE_LOAD_FAILED);

  const save = (mime: "image/png" | "image/jpeg", fileName: string, quality?: number) =>
    run(async () => {
      if (!picture) throw new Error(PICTURE_MISSING);
      await downloadCanvas(drawRotated(picture, ops), mime, fileName, quality);
    }, ROTATE_FAILED);

  const warning = picture ? megapixelWarning(picture.width, picture.height) : undefined;
  return (
    <ToolFrame>
      <PictureColumns result={<PicturePreview url={picture ? url : ""} alt="旋转预览" />}>
        <PictureDropZone
          accept={PICTURE_ACCEPT}
          prompt={ROTATE_PROMPT}
          loaded={picture && originalSizeText(picture.width, picture.height)}
          onFile={choose}
        />
        <ToolError message={warning} />
        <ToolButtonRow>
          {ROTATE_BUTTONS.map((b) => (
            <ToolSecondaryButton key={b.op} disabled={!picture} onClick={() => setOps((list) => [...list, b.op])}>
              {b.label}
            </ToolSecondaryButton>
          ))}
          <ToolSecondaryButton disabled={!picture} onClick={() => setOps([])}>
            重置
          </ToolSecondaryButton>
        </ToolButtonRow>
        {picture ? <ToolNote>{outputSizeText(rotatedSize(picture.width, picture.height, ops))}</ToolNote> : null}
        <ToolButtonRow>
          <PngJpegDownloads files={ROTATE_FILES} onSave={save} />
        </ToolButtonRow>
        <ToolError message={error || drawError} />
      </PictureColumns>
      <LocalOnlyNote />
    </ToolFrame>
  );
}
