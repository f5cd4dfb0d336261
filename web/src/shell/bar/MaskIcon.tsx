import type { CSSProperties } from "react";

/** An image used as a mask over the current text colour, so it follows the bar's colour. */
export function MaskIcon({ src, className }: { src: string; className: string }) {
  const mask = `url("${src}") center / contain no-repeat`;
  const style: CSSProperties = { backgroundColor: "currentColor", mask, WebkitMask: mask };
  return <span aria-hidden="true" className={`inline-block shrink-0 ${className}`} style={style} />;
}
