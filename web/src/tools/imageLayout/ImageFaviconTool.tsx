import { useState } from "react";
import { ToolPrimaryButton, ToolSecondaryButton } from "../kit/buttons";
import { TextField } from "../kit/fields";
import { downloadFile } from "../kit/download";
import { useFilePicker } from "../kit/files";
import type { ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { useBusy, useToolAction } from "../kit/useToolAction";
import { canvasPngBytes, type LoadedPicture } from "../image/canvas";
import { checkPicture, messageOf, originalSizeText, PICTURE_ACCEPT, PICTURE_LOAD_FAILED, PICTURE_MISSING } from "../image/picture";
import { LocalOnlyNote, PictureColumns, PictureDropZone } from "../image/PictureControls";
import { usePicture } from "../image/usePicture";
import { drawIcon } from "./drawing";
import {
  FAVICON_CLOSING,
  FAVICON_DEFAULT_NAME,
  FAVICON_PROMPT,
  FAVICON_SIZES,
  FAVICON_ZIP_NAME,
  faviconPack,
  faviconSourceNote,
} from "./imageFavicon";

/** Every size as PNG bytes; a canvas that gives no PNG fails with "导出失败". */
async function drawIcons(picture: LoadedPicture): Promise<Map<number, Uint8Array>> {
  const pngs = new Map<number, Uint8Array>();
  for (const size of FAVICON_SIZES) {
    const canvas = drawIcon(picture, size);
    pngs.set(size, await canvasPngBytes(canvas).catch((e: unknown) => Promise.reject(new Error(messageOf(e, "导出失败")))));
  }
  return pngs;
}

/** Icons of every size from one picture, packed with an icon file and a web manifest. */
export default function ImageFaviconTool(_props: ToolProps) {
  const { picture, load } = usePicture();
  const [appName, setAppName] = useState(FAVICON_DEFAULT_NAME);
  const [previews, setPreviews] = useState<{ size: number; url: string }[]>([]);
  const { error, run } = useToolAction();
  const [packing, during] = useBusy();

  const choose = (file: File) =>
    run(async () => {
      const loaded = await load(file, checkPicture);
      setPreviews([]);
      try {
        // Small pictures: data addresses need no releasing.
        setPreviews(FAVICON_SIZES.map((size) => ({ size, url: drawIcon(loaded, size).toDataURL("image/png") })));
      } catch (e) {
        throw new Error(messageOf(e, "生成预览失败"));
      }
    }, PICTURE_LOAD_FAILED);
  const reselect = useFilePicker({ accept: PICTURE_ACCEPT, onFiles: (files) => void choose(files[0]) });

  const pack = () =>
    during(() =>
      run(async () => {
        if (!picture) throw new Error(PICTURE_MISSING);
        const packed = await faviconPack(await drawIcons(picture), appName);
        if (!packed.ok) throw new Error(packed.error);
        downloadFile(packed.bytes as Uint8Array<ArrayBuffer>, "application/zip", FAVICON_ZIP_NAME);
      }, "打包失败"),
    );

  const small = picture ? faviconSourceNote(picture.width, picture.height) : undefined;
  return (
    <ToolFrame>
      {reselect.input}
      <PictureColumns
        result={
          previews.length ? (
            <div className="flex flex-wrap items-end gap-4">
              {previews.map((p) => (
                <figure key={p.size} className="m-0 flex flex-col items-center gap-1">
                  <img src={p.url} alt={`${p.size}×${p.size}`} className="max-h-12 max-w-12" />
                  <figcaption className="text-vantu-t5 text-vantu-memo-ink-muted">{p.size}</figcaption>
                </figure>
              ))}
            </div>
          ) : null
        }
      >
        <PictureDropZone
          accept={PICTURE_ACCEPT}
          prompt={FAVICON_PROMPT}
          loaded={picture && originalSizeText(picture.width, picture.height)}
          onFile={choose}
        />
        {small ? <ToolNote>{small}</ToolNote> : null}
        <TextField label="应用名（manifest）" value={appName} onChange={setAppName} />
        <ToolButtonRow>
          <ToolPrimaryButton disabled={packing} onClick={pack}>
            {packing ? "打包中…" : "下载 ZIP"}
          </ToolPrimaryButton>
          <ToolSecondaryButton onClick={reselect.open}>重选</ToolSecondaryButton>
        </ToolButtonRow>
        <ToolError message={error} />
      </PictureColumns>
      <LocalOnlyNote text={FAVICON_CLOSING} />
    </ToolFrame>
  );
}
