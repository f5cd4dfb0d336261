import { useRef, useState, type DragEvent, type MouseEvent } from "react";
import {
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolSecondaryButton,
  copyWithStatus,
  type ToolProps,
} from "@/tools/kit";
import { pickedLines, pickPixel, pixelUnderPointer, type PickedPixel } from "./imagePicker";
import { drawPicture } from "./pictureCanvas";
import { Swatch } from "./Swatch";

/** 图片取色: reads colours from the pixels of a local picture; hovering shows, clicking fixes. */
export default function ImagePickerTool(_props: ToolProps) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const input = useRef<HTMLInputElement>(null);
  const [pixels, setPixels] = useState<ImageData | null>(null);
  const [hovered, setHovered] = useState<PickedPixel | null>(null);
  const [fixed, setFixed] = useState<PickedPixel | null>(null);
  const [error, setError] = useState("");
  const [note, setNote] = useState("");
  const loads = useRef(0);

  const forget = () => {
    loads.current++;
    setPixels(null);
    setHovered(null);
    setFixed(null);
    setError("");
    setNote("");
    const c = canvas.current;
    if (c) c.width = c.height = 0;
  };
  const load = async (file: File | undefined) => {
    forget();
    if (!file) return;
    if (!file.type.startsWith("image/")) return setError("请选择图片文件");
    const load = loads.current;
    const drawn = await drawPicture(file, canvas.current!, "无法读取画布");
    if (load !== loads.current) return;
    if (drawn.ok) setPixels(drawn.pixels);
    else setError(drawn.error);
  };
  const pixelAt = (event: MouseEvent<HTMLCanvasElement>) => {
    if (!pixels) return null;
    const { x, y } = pixelUnderPointer(event.currentTarget.getBoundingClientRect(), event.clientX, event.clientY, pixels.width, pixels.height);
    return pickPixel(pixels, x, y);
  };
  const copyHex = async () => {
    if (!fixed) return setNote(pixels ? "请点击图片取色" : "请先选择图片");
    setNote(await copyWithStatus(pickedLines(fixed).hex));
  };
  const shown = fixed ?? hovered;
  const lines = shown && pickedLines(shown);

  return (
    <ToolFrame>
      <div
        className="flex flex-col items-center gap-2 rounded-vantu-md border-2 border-dashed border-[var(--vantu-memo-border)] bg-[var(--vantu-memo-input-bg)] p-4 text-vantu-t2 text-vantu-memo-ink-muted"
        onDragOver={(e: DragEvent) => e.preventDefault()}
        onDrop={(e: DragEvent) => {
          e.preventDefault();
          void load(e.dataTransfer?.files?.[0]);
        }}
      >
        <span>选择或拖入图片</span>
        <input
          ref={input}
          type="file"
          accept="image/*"
          aria-label="选择或拖入图片"
          className="max-w-full text-vantu-t4"
          onChange={(e) => void load(e.target.files?.[0])}
        />
      </div>
      <ToolError message={error} />
      <canvas
        ref={canvas}
        aria-label="图片"
        className={pixels ? "block max-w-full cursor-crosshair self-start" : "hidden"}
        onPointerMove={(e) => setHovered(pixelAt(e))}
        onClick={(e) => {
          const picked = pixelAt(e);
          if (picked) setFixed(picked);
        }}
      />
      {lines ? (
        <div className="flex items-center gap-3">
          <Swatch colour={lines.hex} label={lines.hex} className="h-12 w-12 shrink-0" />
          <div className="font-mono text-vantu-t2 select-text">
            <div>{lines.hex}</div>
            <div>{lines.rgb}</div>
            <div>{lines.hsl}</div>
            <div className="text-vantu-memo-ink-muted">{lines.at}</div>
          </div>
        </div>
      ) : null}
      <ToolButtonRow>
        <ToolPrimaryButton onClick={copyHex}>复制 HEX</ToolPrimaryButton>
        <ToolSecondaryButton
          onClick={() => {
            forget();
            if (input.current) input.current.value = "";
          }}
        >
          重置
        </ToolSecondaryButton>
        <ToolCopyStatus status={note} tone="primary" />
      </ToolButtonRow>
      <ToolNote>图片不上传，颜色从本地像素读取</ToolNote>
    </ToolFrame>
  );
}
