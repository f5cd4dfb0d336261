import type { PointerEvent } from "react";
import { startWindowResize } from "@/window/windowSizing";

/** The panel's bottom edge: dragging it resizes the window's height from its south edge. */
export function NewsResizeEdge() {
  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    event.preventDefault();
    event.stopPropagation();
    event.currentTarget.setPointerCapture?.(event.pointerId);
    startWindowResize("South");
  };
  return (
    <div
      role="separator"
      aria-orientation="horizontal"
      aria-label="调整面板高度"
      data-resize-edge="South"
      className="absolute inset-x-0 bottom-0 z-20 h-3 cursor-ns-resize bg-transparent"
      onPointerDown={onPointerDown}
    />
  );
}
