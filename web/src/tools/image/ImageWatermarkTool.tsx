import { useEffect, useState } from "react";
import { ToolOptionButton } from "../kit/buttons";
import { SliderField, ToolCheckbox } from "@/tools/kit";
import { TextField } from "../kit/fields";
import type { ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame } from "../kit/ToolFrame";
import { useToolAction } from "../kit/useToolAction";
import { downloadCanvas } from "./canvas";
import { drawWatermark } from "./drawing";
import {
  DEFAULT_WATERMARK,
  WATERMARK_EMPTY,
  WATERMARK_FAILED,
  WATERMARK_FILES,
  WATERMARK_POSITIONS,
  WATERMARK_PROMPT,
  type WatermarkSettings,
} from "./imageWatermark";
import { checkImageType, messageOf, originalSizeText, PICTURE_LOAD_FAILED, PICTURE_MISSING } from "./picture";
import { ColourField, PictureColumns, PictureDropZone, PicturePreview, PngJpegDownloads } from "./PictureControls";
import { usePicture } from "./usePicture";
import { usePreview } from "./usePreview";

/** A text stamped at one of nine places or tiled over the picture, previewed on every change. */
export default function ImageWatermarkTool(_props: ToolProps) {
  const { picture, load } = usePicture({ forgetOnFailure: true });
  const [settings, setSettings] = useState<WatermarkSettings>(DEFAULT_WATERMARK);
  const [drawError, setDrawError] = useState("");
  const { url, show } = usePreview();
  const { error, run } = useToolAction();
  const set = (change: Partial<WatermarkSettings>) => setSettings((s) => ({ ...s, ...change }));

  useEffect(() => {
    if (!picture) {
      setDrawError(settings.text.trim() ? "" : WATERMARK_EMPTY);
      return void show(null);
    }
    const failed = (e: unknown) => setDrawError(messageOf(e, WATERMARK_FAILED));
    try {
      const drawn = drawWatermark(picture, settings);
      setDrawError(drawn.ok ? "" : drawn.error);
      show(drawn.ok ? drawn.canvas : null).catch(failed);
    } catch (e) {
      failed(e);
    }
  }, [picture, settings, show]);

  const choose = (file: File) =>
    run(() => load(file, (f) => checkImageType(f.type)), PICTURE_LOAD_FAILED);

  const save = (mime: "image/png" | "image/jpeg", fileName: string, quality?: number) =>
    run(async () => {
      if (!picture) throw new Error(PICTURE_MISSING);
      const drawn = drawWatermark(picture, settings);
      if (!drawn.ok) throw new Error(drawn.error);
      await downloadCanvas(drawn.canvas, mime, fileName, quality);
    }, WATERMARK_FAILED);

  return (
    <ToolFrame>
      <PictureColumns result={<PicturePreview url={picture ? url : ""} alt="水印预览" />}>
        <PictureDropZone
          accept="image/*"
          prompt={WATERMARK_PROMPT}
          loaded={picture && originalSizeText(picture.width, picture.height)}
          onFile={choose}
        />
        <TextField label="水印文字" value={settings.text} onChange={(text) => set({ text })} />
        <SliderField
          label={`字号 ${settings.fontPercent}%`}
          min={1}
          max={20}
          value={settings.fontPercent}
          onChange={(fontPercent) => set({ fontPercent })}
        />
        <ColourField label="颜色" value={settings.color} onChange={(color) => set({ color })} />
        <SliderField
          label={`透明度 ${settings.opacity}%`}
          min={0}
          max={100}
          value={settings.opacity}
          onChange={(opacity) => set({ opacity })}
        />
        <div role="group" aria-label="位置" className="grid w-60 grid-cols-3 gap-2">
          {WATERMARK_POSITIONS.map((p) => (
            <ToolOptionButton key={p.id} selected={settings.position === p.id} onClick={() => set({ position: p.id })}>
              {p.label}
            </ToolOptionButton>
          ))}
        </div>
        <ToolCheckbox label="平铺水印" checked={settings.tile} onChange={(tile) => set({ tile })} />
        <ToolButtonRow>
          <PngJpegDownloads files={WATERMARK_FILES} onSave={save} />
        </ToolButtonRow>
        <ToolError message={error || drawError} />
      </PictureColumns>
    </ToolFrame>
  );
}
