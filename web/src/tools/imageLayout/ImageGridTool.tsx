import { useEffect, useRef, useState } from "react";
import { ToolOptionButton, ToolPrimaryButton, ToolSecondaryButton } from "../kit/buttons";
import { NumberField } from "../kit/fields";
import { FilePickButton } from "../kit/files";
import type { ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { useToolAction } from "../kit/useToolAction";
import { downloadCanvas, loadPicture, releasePicture, type LoadedPicture } from "../image/canvas";
import { PICTURE_ACCEPT } from "../image/picture";
import { ColourField, LocalOnlyNote, PictureColumns, PicturePreview } from "../image/PictureControls";
import { usePreview } from "../image/usePreview";
import { drawGrid } from "./drawing";
import {
  checkGrid,
  GRID_DEFAULTS,
  GRID_FILE,
  GRID_LAYOUTS,
  GRID_PICK_LABEL,
  GRID_SOME_UNREADABLE,
  pickedCountText,
  pickGridFiles,
  readGridCount,
  readNonNegative,
  type GridLayoutId,
} from "./imageGrid";

/** Decodes every file, or none: one that fails releases the others. */
async function loadAll(files: readonly File[]): Promise<LoadedPicture[]> {
  const settled = await Promise.allSettled(files.map((f) => loadPicture(f)));
  const loaded = settled.flatMap((s) => (s.status === "fulfilled" ? [s.value] : []));
  if (loaded.length === files.length) return loaded;
  loaded.forEach(releasePicture);
  throw new Error(GRID_SOME_UNREADABLE);
}

/** Up to 20 pictures in a grid of cells, each covering its cell, saved as one PNG. */
export default function ImageGridTool(_props: ToolProps) {
  const [pictures, setPictures] = useState<LoadedPicture[]>([]);
  const held = useRef<LoadedPicture[]>([]);
  const [layout, setLayout] = useState<GridLayoutId>(GRID_DEFAULTS.layout);
  const [columns, setColumns] = useState(GRID_DEFAULTS.columns);
  const [rows, setRows] = useState(GRID_DEFAULTS.rows);
  const [gap, setGap] = useState(GRID_DEFAULTS.gap);
  const [background, setBackground] = useState(GRID_DEFAULTS.background);
  const [radius, setRadius] = useState(GRID_DEFAULTS.radius);
  const [warning, setWarning] = useState("");
  const [note, setNote] = useState("");
  const { url, show } = usePreview();
  const { error, run } = useToolAction();

  useEffect(() => () => held.current.forEach(releasePicture), []);

  const choose = (files: File[]) =>
    run(async () => {
      setWarning("");
      const picked = pickGridFiles(files);
      if (!picked.ok) throw new Error(picked.error);
      setWarning(picked.warning ?? "");
      const loaded = await loadAll(picked.files);
      held.current.forEach(releasePicture);
      held.current = loaded;
      setPictures(loaded);
    }, GRID_SOME_UNREADABLE);

  const cols = layout === "custom" ? readGridCount(columns) : columns;
  const rws = layout === "custom" ? readGridCount(rows) : rows;
  const draw = () => {
    setNote("");
    const checked = checkGrid(pictures.length, cols, rws);
    if (!checked.ok) throw new Error(checked.error);
    setNote(checked.note ?? "");
    return drawGrid(pictures, { columns: cols, rows: rws, gap: readNonNegative(gap), background, radius: readNonNegative(radius) });
  };

  const pickLayout = (id: GridLayoutId, size?: number) => {
    setLayout(id);
    if (size) {
      setColumns(size);
      setRows(size);
    }
  };

  return (
    <ToolFrame>
      <PictureColumns result={<PicturePreview url={url} alt="拼图预览" />}>
        <ToolButtonRow>
          <FilePickButton
            label={GRID_PICK_LABEL}
            value={pictures.length ? pickedCountText(pictures.length) : GRID_PICK_LABEL}
            accept={PICTURE_ACCEPT}
            multiple
            onFiles={choose}
          />
        </ToolButtonRow>
        <ToolError message={warning} />
        <ToolButtonRow>
          {GRID_LAYOUTS.map((l) => (
            <ToolOptionButton key={l.id} selected={layout === l.id} onClick={() => pickLayout(l.id, l.size)}>
              {l.label}
            </ToolOptionButton>
          ))}
        </ToolButtonRow>
        {layout === "custom" ? (
          <>
            <NumberField label="列" min={1} max={10} step={1} value={columns} onChange={setColumns} />
            <NumberField label="行" min={1} max={10} step={1} value={rows} onChange={setRows} />
          </>
        ) : null}
        <NumberField label="间距" min={0} value={gap} onChange={setGap} />
        <ColourField label="背景" value={background} onChange={setBackground} />
        <NumberField label="圆角" min={0} value={radius} onChange={setRadius} />
        <ToolButtonRow>
          <ToolSecondaryButton
            onClick={() =>
              run(() => {
                void show(null);
                return show(draw());
              }, "绘制失败")
            }
          >
            预览
          </ToolSecondaryButton>
          <ToolPrimaryButton onClick={() => run(() => downloadCanvas(draw(), "image/png", GRID_FILE), "绘制失败")}>
            下载 PNG
          </ToolPrimaryButton>
        </ToolButtonRow>
        <ToolError message={error} />
        {note ? <ToolNote>{note}</ToolNote> : null}
      </PictureColumns>
      <LocalOnlyNote />
    </ToolFrame>
  );
}
