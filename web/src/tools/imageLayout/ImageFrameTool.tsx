import { useEffect, useState } from "react";
import { ToolPrimaryButton, ToolSecondaryButton } from "../kit/buttons";
import { ToolCheckbox } from "@/tools/kit";
import { NumberField, TextField } from "../kit/fields";
import { useFilePicker } from "../kit/files";
import type { ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame } from "../kit/ToolFrame";
import { useToolAction } from "../kit/useToolAction";
import { downloadCanvas } from "../image/canvas";
import { checkPicture, messageOf, originalSizeText, PICTURE_ACCEPT, PICTURE_LOAD_FAILED, PICTURE_MISSING } from "../image/picture";
import { ColourField, LocalOnlyNote, PictureColumns, PictureDropZone, PicturePreview } from "../image/PictureControls";
import { usePicture } from "../image/usePicture";
import { usePreview } from "../image/usePreview";
import { drawFrame } from "./drawing";
import { DEFAULT_FRAME, FRAME_FILE, FRAME_PROMPT, type FrameSettings } from "./imageFrame";

/** Rounded corners, a border and a shadow around one picture, previewed on every change. */
export default function ImageFrameTool(_props: ToolProps) {
  const { picture, load } = usePicture();
  const [settings, setSettings] = useState<FrameSettings>(DEFAULT_FRAME);
  const [drawError, setDrawError] = useState("");
  const { url, show } = usePreview();
  const { error, run } = useToolAction();
  const set = <K extends keyof FrameSettings>(key: K) => (value: FrameSettings[K]) => setSettings((s) => ({ ...s, [key]: value }));

  useEffect(() => {
    if (!picture) return;
    const failed = (e: unknown) => setDrawError(messageOf(e, "绘制失败"));
    try {
      setDrawError("");
      show(drawFrame(picture, settings)).catch(failed);
    } catch (e) {
      failed(e);
    }
  }, [picture, settings, show]);

  const choose = (file: File) =>
    run(() => load(file, checkPicture), PICTURE_LOAD_FAILED);
  const reselect = useFilePicker({ accept: PICTURE_ACCEPT, onFiles: (files) => void choose(files[0]) });

  const save = () =>
    run(async () => {
      if (!picture) throw new Error(PICTURE_MISSING);
      await downloadCanvas(drawFrame(picture, settings), "image/png", FRAME_FILE);
    }, "绘制失败");

  return (
    <ToolFrame>
      <PictureColumns result={<PicturePreview url={picture ? url : ""} alt="边框预览" checkerboard={settings.transparent} />}>
        {reselect.input}
        <PictureDropZone
          accept={PICTURE_ACCEPT}
          prompt={FRAME_PROMPT}
          loaded={picture && originalSizeText(picture.width, picture.height)}
          onFile={choose}
        />
        <NumberField label="圆角" min={0} value={settings.radius} onChange={set("radius")} />
        <NumberField label="边框宽度" min={0} value={settings.borderWidth} onChange={set("borderWidth")} />
        <ColourField label="边框色" value={settings.borderColor} onChange={set("borderColor")} />
        <NumberField label="阴影模糊" min={0} value={settings.shadowBlur} onChange={set("shadowBlur")} />
        <NumberField label="阴影 X" value={settings.shadowX} onChange={set("shadowX")} />
        <NumberField label="阴影 Y" value={settings.shadowY} onChange={set("shadowY")} />
        <TextField label="阴影色" value={settings.shadowColor} onChange={set("shadowColor")} />
        <ToolCheckbox label="透明背景" checked={settings.transparent} onChange={set("transparent")} />
        {settings.transparent ? null : <ColourField label="背景色" value={settings.background} onChange={set("background")} />}
        <ToolButtonRow>
          <ToolPrimaryButton onClick={save}>下载 PNG</ToolPrimaryButton>
          <ToolSecondaryButton onClick={reselect.open}>重选</ToolSecondaryButton>
        </ToolButtonRow>
        <ToolError message={error || drawError} />
      </PictureColumns>
      <LocalOnlyNote />
    </ToolFrame>
  );
}
