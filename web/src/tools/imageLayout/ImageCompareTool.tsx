import { useEffect, useState } from "react";
import { ToolOptionButton, ToolPrimaryButton } from "../kit/buttons";
import { SliderField } from "@/tools/kit";
import { FilePickButton } from "../kit/files";
import type { ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { useToolAction } from "../kit/useToolAction";
import { downloadCanvas } from "../image/canvas";
import { checkPicture, messageOf, PICTURE_ACCEPT, PICTURE_LOAD_FAILED } from "../image/picture";
import { LocalOnlyNote, PictureColumns, PicturePreview } from "../image/PictureControls";
import { usePicture } from "../image/usePicture";
import { usePreview } from "../image/usePreview";
import { drawCompare } from "./drawing";
import {
  COMPARE_DEFAULT_POSITION,
  COMPARE_DIRECTIONS,
  COMPARE_FILE,
  COMPARE_MODES,
  COMPARE_NEEDS_TWO,
  comparePictureLine,
  sliderLabel,
  type CompareDirection,
  type CompareMode,
} from "./imageCompare";

/** One side of the comparison: its picture and the byte size of its file. */
function useSide(run: ReturnType<typeof useToolAction>["run"]) {
  const { picture, load } = usePicture();
  const [bytes, setBytes] = useState(0);
  const choose = (file: File) =>
    run(async () => {
      await load(file, checkPicture);
      setBytes(file.size);
    }, PICTURE_LOAD_FAILED);
  return { picture, bytes, choose };
}

/** Two pictures side by side or one over the other behind a slider. */
export default function ImageCompareTool(_props: ToolProps) {
  const { error, run } = useToolAction();
  const a = useSide(run);
  const b = useSide(run);
  const [mode, setMode] = useState<CompareMode>("slider");
  const [direction, setDirection] = useState<CompareDirection>("horizontal");
  const [position, setPosition] = useState(COMPARE_DEFAULT_POSITION);
  const [drawError, setDrawError] = useState("");
  const { url, show } = usePreview();
  const pa = a.picture;
  const pb = b.picture;

  useEffect(() => {
    if (!pa || !pb) return;
    const failed = (e: unknown) => setDrawError(messageOf(e, "绘制失败"));
    try {
      setDrawError("");
      show(drawCompare(pa, pb, mode, direction, position)).catch(failed);
    } catch (e) {
      failed(e);
    }
  }, [pa, pb, mode, direction, position, show]);

  const save = () =>
    run(async () => {
      if (!pa || !pb) throw new Error(COMPARE_NEEDS_TWO);
      await downloadCanvas(drawCompare(pa, pb, mode, direction, position), "image/png", COMPARE_FILE);
    }, "绘制失败");

  return (
    <ToolFrame>
      <PictureColumns result={<PicturePreview url={pa && pb ? url : ""} alt="对比预览" />}>
        <ToolButtonRow>
          <FilePickButton label="图 A" value="图 A" accept={PICTURE_ACCEPT} onFiles={(files) => void a.choose(files[0])} />
          <FilePickButton label="图 B" value="图 B" accept={PICTURE_ACCEPT} onFiles={(files) => void b.choose(files[0])} />
        </ToolButtonRow>
        {pa ? <ToolNote>{comparePictureLine("A", pa, a.bytes)}</ToolNote> : null}
        {pb ? <ToolNote>{comparePictureLine("B", pb, b.bytes)}</ToolNote> : null}
        <ToolButtonRow>
          {COMPARE_MODES.map((m) => (
            <ToolOptionButton key={m.id} selected={mode === m.id} onClick={() => setMode(m.id)}>
              {m.label}
            </ToolOptionButton>
          ))}
        </ToolButtonRow>
        <ToolButtonRow>
          {COMPARE_DIRECTIONS.map((d) => (
            <ToolOptionButton key={d.id} selected={direction === d.id} onClick={() => setDirection(d.id)}>
              {d.label}
            </ToolOptionButton>
          ))}
        </ToolButtonRow>
        {mode === "slider" ? <SliderField label={sliderLabel(position)} min={0} max={100} value={position} onChange={setPosition} /> : null}
        <ToolButtonRow>
          <ToolPrimaryButton disabled={!pa || !pb} onClick={save}>
            下载对比图
          </ToolPrimaryButton>
        </ToolButtonRow>
        <ToolError message={error || drawError} />
      </PictureColumns>
      <LocalOnlyNote />
    </ToolFrame>
  );
}
