import { useState, type PointerEvent } from "react";
import { startWindowResize, type ResizeDirection } from "@/window/windowSizing";

const corners: { direction: ResizeDirection; place: string }[] = [
  { direction: "NorthWest", place: "left-0 top-0" },
  { direction: "NorthEast", place: "right-0 top-0" },
  { direction: "SouthWest", place: "bottom-0 left-0" },
  { direction: "SouthEast", place: "bottom-0 right-0" },
];

/** Four corner handles that start a window resize; marked `data-dragging` while the drag lasts. */
export function ResizeHandles() {
  const [dragging, setDragging] = useState(false);
  const onPointerDown = (direction: ResizeDirection) => (event: PointerEvent<HTMLButtonElement>) => {
    event.preventDefault();
    event.stopPropagation();
    event.currentTarget.setPointerCapture?.(event.pointerId);
    setDragging(true);
    void startWindowResize(direction).then(() => setDragging(false));
  };
  return (
    <div
      className="pointer-events-none absolute inset-0 z-20"
      aria-hidden="true"
      data-component="window-resize-handles"
      data-dragging={dragging || undefined}
    >
      {corners.map(({ direction, place }) => (
        <button
          key={direction}
          type="button"
          tabIndex={-1}
          className={`pointer-events-auto absolute m-0 size-4 cursor-default border-0 bg-transparent p-0 ${place}`}
          data-resize-corner={direction}
          aria-label={`缩放窗口 ${direction}`}
          onPointerDown={onPointerDown(direction)}
        />
      ))}
    </div>
  );
}
