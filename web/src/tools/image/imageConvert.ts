import type { ImageMime } from "./encode";

export const CONVERT_FORMATS: { label: string; mime: ImageMime }[] = [
  { label: "PNG", mime: "image/png" },
  { label: "JPEG", mime: "image/jpeg" },
  { label: "WebP", mime: "image/webp" },
];
export const DEFAULT_CONVERT_FORMAT: ImageMime = "image/jpeg";
