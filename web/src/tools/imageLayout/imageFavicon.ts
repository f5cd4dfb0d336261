import { fail, type Outcome } from "../result";
import { zipEntries } from "../docs/archive";
import { messageOf } from "../image/picture";
import { writeIco } from "./ico";

export const FAVICON_PROMPT = "点击或拖入源图（建议 ≥512×512）";
export const FAVICON_DEFAULT_NAME = "App";
export const FAVICON_CLOSING = "含 PNG 各尺寸、favicon.ico、site.webmanifest · 本机处理";
export const FAVICON_ZIP_NAME = "favicon-pack.zip";
/** Every size drawn, previewed and packed. */
export const FAVICON_SIZES = [16, 32, 48, 180, 192, 512] as const;
export const FAVICON_FILES: { name: string; size: number }[] = [
  { name: "favicon-16x16.png", size: 16 },
  { name: "favicon-32x32.png", size: 32 },
  { name: "favicon-48x48.png", size: 48 },
  { name: "apple-touch-icon.png", size: 180 },
  { name: "android-chrome-192x192.png", size: 192 },
  { name: "android-chrome-512x512.png", size: 512 },
];
const ICO_SIZES = [16, 32, 48];

export function faviconSourceNote(width: number, height: number): string | undefined {
  return width < 512 || height < 512 ? "建议源图 ≥ 512×512，当前较小可能影响大尺寸清晰度" : undefined;
}

export function webManifest(appName: string): string {
  const name = appName.trim() || FAVICON_DEFAULT_NAME;
  const icon = (src: string, sizes: string) => ({ src, sizes, type: "image/png" });
  return JSON.stringify(
    {
      name,
      short_name: name,
      icons: [
        icon("/android-chrome-192x192.png", "192x192"),
        icon("/android-chrome-512x512.png", "512x512"),
        icon("/apple-touch-icon.png", "180x180"),
      ],
      theme_color: "#ffffff",
      background_color: "#ffffff",
      display: "standalone",
    },
    null,
    2,
  );
}

/** The archive of the PNGs (drawn by the screen, keyed by size), the icon file and the manifest. */
export async function faviconPack(pngs: ReadonlyMap<number, Uint8Array>, appName: string): Promise<Outcome<{ bytes: Uint8Array }>> {
  if (FAVICON_SIZES.some((s) => !pngs.get(s)?.length)) return fail("导出失败");
  const ico = writeIco(ICO_SIZES.map((s) => pngs.get(s)!));
  if (!ico.ok) return ico;
  try {
    const bytes = await zipEntries([
      ...FAVICON_FILES.map((f) => ({ name: f.name, bytes: pngs.get(f.size)! })),
      { name: "favicon.ico", bytes: ico.bytes },
      { name: "site.webmanifest", bytes: webManifest(appName) },
    ]);
    return { ok: true, bytes };
  } catch (e) {
    return fail(messageOf(e, "打包失败"));
  }
}
