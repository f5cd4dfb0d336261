import { useState } from "react";
import { ToolOptionButton, ToolPrimaryButton } from "../kit/buttons";
import { downloadFile } from "../kit/download";
import { NumberField } from "../kit/fields";
import type { ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { useBusy, useToolAction } from "../kit/useToolAction";
import { canvasPngBytes, type LoadedPicture } from "../image/canvas";
import { checkPicture, originalSizeText, PICTURE_ACCEPT, PICTURE_LOAD_FAILED, PICTURE_MISSING } from "../image/picture";
import { LocalOnlyNote, PictureDropZone } from "../image/PictureControls";
import { usePicture } from "../image/usePicture";
import { drawSlice } from "./drawing";
import {
  checkSliceDownload,
  readAtLeastOne,
  SLICE_DEFAULTS,
  SLICE_MODES,
  SLICE_PROMPT,
  SLICE_ZIP_NAME,
  sliceCount,
  sliceEstimateText,
  sliceLimitError,
  slices,
  slicesZip,
  type SliceMode,
} from "./imageSlice";

/** Every slice as PNG bytes, or null for one whose canvas or encoding failed. */
async function drawSlices(picture: LoadedPicture, mode: SliceMode) {
  return Promise.all(
    slices(picture.width, picture.height, mode).map(async (slice) => {
      try {
        return { slice, png: await canvasPngBytes(drawSlice(picture, slice)) };
      } catch {
        return { slice, png: null };
      }
    }),
  );
}

/** Equal or fixed-size slices of one picture, packed as PNG files. */
export default function ImageSliceTool(_props: ToolProps) {
  const { picture, load } = usePicture();
  const [modeId, setModeId] = useState<SliceMode["mode"]>("grid");
  const [values, setValues] = useState(SLICE_DEFAULTS);
  const { error, run } = useToolAction();
  const [packing, during] = useBusy();
  const set = (key: keyof typeof SLICE_DEFAULTS) => (value: number) => setValues((v) => ({ ...v, [key]: value }));

  const mode: SliceMode =
    modeId === "grid"
      ? { mode: "grid", rows: readAtLeastOne(values.rows), columns: readAtLeastOne(values.columns) }
      : { mode: "fixed", tileWidth: readAtLeastOne(values.tileWidth), tileHeight: readAtLeastOne(values.tileHeight) };
  const count = picture ? sliceCount(picture.width, picture.height, mode) : 0;

  const choose = (file: File) =>
    run(() => load(file, checkPicture), PICTURE_LOAD_FAILED);

  const pack = () =>
    during(() =>
      run(async () => {
        if (!picture) throw new Error(PICTURE_MISSING);
        const checked = checkSliceDownload(count);
        if (!checked.ok) throw new Error(checked.error);
        const packed = await slicesZip(await drawSlices(picture, mode));
        if (!packed.ok) throw new Error(packed.error);
        downloadFile(packed.bytes as Uint8Array<ArrayBuffer>, "application/zip", SLICE_ZIP_NAME);
      }, "打包失败"),
    );

  return (
    <ToolFrame>
      <PictureDropZone
        accept={PICTURE_ACCEPT}
        prompt={SLICE_PROMPT}
        loaded={picture && originalSizeText(picture.width, picture.height)}
        onFile={choose}
      />
      <ToolButtonRow>
        {SLICE_MODES.map((m) => (
          <ToolOptionButton key={m.id} selected={modeId === m.id} onClick={() => setModeId(m.id)}>
            {m.label}
          </ToolOptionButton>
        ))}
      </ToolButtonRow>
      {modeId === "grid" ? (
        <>
          <NumberField label="行" min={1} step={1} value={values.rows} onChange={set("rows")} />
          <NumberField label="列" min={1} step={1} value={values.columns} onChange={set("columns")} />
        </>
      ) : (
        <>
          <NumberField label="块宽" min={1} step={1} value={values.tileWidth} onChange={set("tileWidth")} />
          <NumberField label="块高" min={1} step={1} value={values.tileHeight} onChange={set("tileHeight")} />
        </>
      )}
      {picture ? <ToolNote>{sliceEstimateText(count)}</ToolNote> : null}
      {picture ? <ToolError message={sliceLimitError(count)} /> : null}
      <ToolButtonRow>
        <ToolPrimaryButton disabled={packing} onClick={pack}>
          {packing ? "打包中…" : "下载 ZIP"}
        </ToolPrimaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
      <LocalOnlyNote />
    </ToolFrame>
  );
}
