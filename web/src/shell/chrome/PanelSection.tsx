import type { CSSProperties, ReactNode, Ref } from "react";
import { ResizeHandles } from "@/window/ResizeHandles";

type PanelSectionProps = {
  header?: ReactNode;
  footer?: ReactNode;
  children?: ReactNode;
  className?: string;
  style?: CSSProperties;
  "aria-label"?: string;
  "data-component"?: string;
  sectionRef?: Ref<HTMLElement>;
  showResizeHandles?: boolean;
};

/** The frame of a panel: fixed header and footer around a scrolling body. */
export function PanelSection({
  header,
  footer,
  children,
  className = "",
  style,
  sectionRef,
  showResizeHandles = true,
  ...marks
}: PanelSectionProps) {
  return (
    <section
      ref={sectionRef}
      className={`relative flex h-full min-h-0 w-full flex-col overflow-hidden rounded-vantu-lg border border-solid ${className}`}
      style={style}
      {...marks}
    >
      {header}
      <div className="vantu-panel-scroll min-h-0 flex-1 overflow-x-hidden">
        <div className="vantu-panel-body">{children}</div>
      </div>
      {footer ? <div className="shrink-0">{footer}</div> : null}
      {showResizeHandles ? <ResizeHandles /> : null}
    </section>
  );
}
