export const READER_INTRO = "只读预览，不写文件；同时只渲染当前页";
export const READER_LARGE_BYTES = 20971520;
export const READER_RENDERING = "渲染中…";
export const ZOOM = { min: 50, max: 200, step: 10, default: 100 } as const;

export const readerLargeNote = (bytes: number) => (bytes > READER_LARGE_BYTES ? "文件较大（超过 20MB），翻页可能较慢" : undefined);
export const pageCountText = (pages: number | undefined) => (pages ? `/ ${pages}` : "—");
export const zoomText = (zoom: number) => `${zoom}%`;
export const readerPageFile = (page: number) => `page-${page}.png`;

/** The "页码" box: rounded and kept within the document; not a number is page 1. */
export function clampPage(value: number, pages: number): number {
  if (Number.isNaN(value)) return 1;
  return Math.min(Math.max(1, pages), Math.max(1, Math.round(value)));
}

export function clampZoom(value: number): number {
  if (Number.isNaN(value)) return ZOOM.default;
  return Math.min(ZOOM.max, Math.max(ZOOM.min, value));
}

/**
 * Renders started while the user pages quickly finish in any order; each takes a number
 * and only the latest one's result is shown.
 */
export function renderGenerations() {
  let latest = 0;
  return {
    next: () => ++latest,
    isLatest: (generation: number) => generation === latest,
  };
}
