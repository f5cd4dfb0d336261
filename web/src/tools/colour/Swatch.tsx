import type { ReactNode } from "react";
import { luminance, parseHex } from "./colourMath";

/** The ink that reads on a colour: dark on light colours, light on dark ones. */
export function inkOn(colour: string): string {
  const rgb = parseHex(colour);
  return rgb && luminance(rgb) < 0.18 ? "var(--vantu-swatch-ink-light)" : "var(--vantu-swatch-ink-dark)";
}

const shape = "flex min-h-12 items-center justify-center rounded-vantu-md border border-[var(--vantu-memo-border)] font-mono text-vantu-t4";

/**
 * A block painted with a colour, with optional text written on it. Given `onCopy` it is a button
 * that copies (its tooltip and name say which colour).
 */
export function Swatch({
  colour,
  children,
  onCopy,
  label,
  className = "",
}: {
  colour: string;
  children?: ReactNode;
  onCopy?: () => void;
  label?: string;
  className?: string;
}) {
  const style = { background: colour, color: inkOn(colour) };
  if (!onCopy)
    return (
      <div role="img" aria-label={label ?? colour} className={`${shape} ${className}`} style={style}>
        {children}
      </div>
    );
  return (
    <button type="button" title={label} aria-label={label} className={`${shape} cursor-pointer ${className}`} style={style} onClick={onCopy}>
      {children}
    </button>
  );
}
