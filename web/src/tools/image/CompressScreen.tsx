import { useState } from "react";
import { ToolOptionButton } from "../kit/buttons";
import { SliderField } from "@/tools/kit";
import { useObjectUrl } from "../kit/objectUrl";
import { ToolButtonRow, ToolError, ToolFrame } from "../kit/ToolFrame";
import { useToolAction } from "../kit/useToolAction";
import { canvasBlob, loadPicture, releasePicture } from "./canvas";
import { drawCompressPlan } from "./drawing";
import {
  COMPRESS_QUALITY,
  compressPlan,
  DEFAULT_COMPRESS_SETTINGS,
  qualityLabel,
  resultLinkText,
  type CompressMode,
} from "./imageCompress";
import { CONVERT_FORMATS } from "./imageConvert";
import { CROP_SCALE, cropScaleLabel } from "./imageCrop";
import { PictureColumns, PicturePreview, PlainPictureInput } from "./PictureControls";

/**
 * Compress, convert and crop: one screen with a mode. Choosing a file processes it at once with
 * the controls' values of that moment; the result is a download link and a preview.
 */
export function CompressScreen({ mode }: { mode: CompressMode }) {
  const [settings, setSettings] = useState(DEFAULT_COMPRESS_SETTINGS);
  const [resultBytes, setResultBytes] = useState<number | null>(null);
  const [url, setResult] = useObjectUrl();
  const { error, run } = useToolAction();

  const process = (file: File) =>
    run(async () => {
      setResult(null);
      setResultBytes(null);
      const picture = await loadPicture(file);
      try {
        const plan = compressPlan(mode, settings, picture.width, picture.height);
        const blob = await canvasBlob(drawCompressPlan(picture, plan), plan.mime, plan.quality);
        setResult(blob);
        setResultBytes(blob.size);
      } finally {
        releasePicture(picture);
      }
    }, "处理失败");

  return (
    <ToolFrame>
      <PictureColumns
        result={
          url && resultBytes !== null ? (
            <>
              <a href={url} download className="vantu-btn vantu-btn-text self-start">
                {resultLinkText(resultBytes)}
              </a>
              <PicturePreview url={url} alt="处理结果" />
            </>
          ) : null
        }
      >
        <PlainPictureInput onFile={(file) => void process(file)} />
        {mode === "compress" ? (
          <SliderField
            label={qualityLabel(settings.quality)}
            min={COMPRESS_QUALITY.min}
            max={COMPRESS_QUALITY.max}
            step={COMPRESS_QUALITY.step}
            value={settings.quality}
            onChange={(quality) => setSettings((s) => ({ ...s, quality }))}
          />
        ) : null}
        {mode === "convert" ? (
          <ToolButtonRow>
            {CONVERT_FORMATS.map((f) => (
              <ToolOptionButton
                key={f.mime}
                selected={settings.format === f.mime}
                onClick={() => setSettings((s) => ({ ...s, format: f.mime }))}
              >
                {f.label}
              </ToolOptionButton>
            ))}
          </ToolButtonRow>
        ) : null}
        {mode === "crop" ? (
          <SliderField
            label={cropScaleLabel(settings.percent)}
            min={CROP_SCALE.min}
            max={CROP_SCALE.max}
            value={settings.percent}
            onChange={(percent) => setSettings((s) => ({ ...s, percent }))}
          />
        ) : null}
        <ToolError message={error} />
      </PictureColumns>
    </ToolFrame>
  );
}
