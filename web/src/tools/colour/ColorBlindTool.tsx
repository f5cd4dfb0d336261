import { useEffect, useRef, useState } from "react";
import {
  FilePickButton,
  TextField,
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolLinkButton,
  SelectField,
  ToolSlider,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import {
  checkColorBlindImage,
  COLOR_BLIND_TYPES,
  colorBlindHex,
  DEFAULT_COLOR_BLIND,
  simulatePixels,
  type ColorBlindType,
} from "./colorBlind";
import { drawPicture } from "./pictureCanvas";
import { Swatch } from "./Swatch";

const TYPES = COLOR_BLIND_TYPES.map(({ id, label }) => ({ id, label }));

/** 色盲模拟: a colour, and optionally a picture, as seen with a colour vision deficiency. */
export default function ColorBlindTool({ initialInput }: ToolProps) {
  const [hex, setHex] = useState(() => initialInput || DEFAULT_COLOR_BLIND.hex);
  const [type, setType] = useState<ColorBlindType>(DEFAULT_COLOR_BLIND.type);
  const [strength, setStrength] = useState(DEFAULT_COLOR_BLIND.strength);
  const [picture, setPicture] = useState<{ pixels: ImageData; context: CanvasRenderingContext2D } | null>(null);
  const [pictureError, setPictureError] = useState("");
  const canvas = useRef<HTMLCanvasElement>(null);
  const loads = useRef(0);
  const { status, copy } = useCopyStatus();
  const simulated = colorBlindHex(hex, type, strength);

  // The picture is redrawn from its original pixels whenever the type or strength changes.
  useEffect(() => {
    if (!picture) return;
    const { pixels, context } = picture;
    const frame = context.createImageData(pixels.width, pixels.height);
    frame.data.set(pixels.data);
    simulatePixels(frame.data, type, strength);
    context.putImageData(frame, 0, 0);
  }, [picture, type, strength]);

  const load = async (file: File) => {
    const load = ++loads.current;
    setPictureError("");
    setPicture(null);
    const refused = checkColorBlindImage(file);
    if (refused) return setPictureError(refused);
    const drawn = await drawPicture(file, canvas.current!, "无法创建画布");
    if (load !== loads.current) return;
    if (drawn.ok) setPicture(drawn);
    else setPictureError(drawn.error);
  };

  return (
    <ToolFrame>
      <TextField label="HEX 颜色" className="font-mono" value={hex} onChange={setHex} />
      <ToolButtonRow>
        <SelectField label="类型" options={TYPES} value={type} onChange={setType} />
      </ToolButtonRow>
      <ToolSlider label={`强度 ${strength}%`} min={0} max={100} value={strength} onChange={setStrength} />
      {simulated.ok ? (
        <div className="flex items-center gap-3">
          <Swatch colour={simulated.hex} label="模拟结果" className="h-12 w-20 shrink-0" />
          <div className="flex flex-col">
            <span className="text-vantu-t4 text-vantu-memo-ink-muted">模拟结果</span>
            <span className="font-mono text-vantu-t2 select-text">{simulated.hex}</span>
          </div>
          <ToolLinkButton onClick={() => copy(simulated.hex)}>复制</ToolLinkButton>
          <ToolCopyStatus status={status} tone="primary" />
        </div>
      ) : (
        <ToolError message={simulated.error} />
      )}
      <ToolButtonRow>
        <FilePickButton label="加载图片模拟" accept="image/*" onFiles={(files) => void load(files[0])} />
      </ToolButtonRow>
      <ToolError message={pictureError} />
      <canvas ref={canvas} aria-label="模拟图片" className={picture ? "block max-w-full self-start" : "hidden"} />
    </ToolFrame>
  );
}
