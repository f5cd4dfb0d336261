export const CROP_SCALE = { min: 20, max: 100, default: 100 } as const;

export type Rect = { x: number; y: number; width: number; height: number };

export function cropScaleLabel(percent: number): string {
  return `缩放 ${percent}%`;
}

/** The centred square of side min(width, height), as a source rectangle. */
export function centredSquare(width: number, height: number): Rect {
  const side = Math.min(width, height);
  return { x: (width - side) / 2, y: (height - side) / 2, width: side, height: side };
}

/** Side of the output square: the cut-out side scaled by the percentage, at least 1. */
export function cropSide(width: number, height: number, percent: number): number {
  return Math.max(1, Math.round((Math.min(width, height) * percent) / 100));
}
