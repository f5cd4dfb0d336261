// @vitest-environment node
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { fixture, identify } from "../../fixtures";
import { concatBytes } from "@/tools/codec/bytes";
import { checkEncodedType } from "@/tools/image/encode";
import { base64DownloadName, decodeBase64Input, encodedForms, parseBase64Input } from "@/tools/image/imageBase64";
import { compressPlan, DEFAULT_COMPRESS_SETTINGS, resultLinkText } from "@/tools/image/imageCompress";
import { EXIF_NOT_JPEG, exifRows, readExif, strippedFileName, stripExif } from "@/tools/image/imageExif";
import { drawSteps, megapixelWarning, outputSizeText, rotatedSize, type DrawStep, type RotateOp } from "@/tools/image/imageRotate";
import { dataUrlBytes, searchQuality, sizeOutput, targetBytes, targetWarning } from "@/tools/image/imageSize";
import { DEFAULT_WATERMARK, watermarkFontSize, watermarkPlan, type WatermarkSettings } from "@/tools/image/imageWatermark";
import { byteSizeText, checkPicture, isPicture, PICTURE_MAX_BYTES } from "@/tools/image/picture";

describe("picture files", () => {
  it.each([
    [{ name: "a.bin", type: "image/webp" }, true],
    [{ name: "PHOTO.JPEG", type: "" }, true],
    [{ name: "x.Png", type: "application/octet-stream" }, true],
    [{ name: "a.gif", type: "image/gif" }, false],
    [{ name: "jpg", type: "" }, false],
  ])("%j is a picture: %s", (file, yes) => {
    expect(isPicture(file)).toBe(yes);
  });

  it("takes exactly 20 MiB and refuses a byte more", () => {
    expect(checkPicture({ name: "a.png", type: "image/png", size: PICTURE_MAX_BYTES }).ok).toBe(true);
    expect(checkPicture({ name: "a.png", type: "image/png", size: PICTURE_MAX_BYTES + 1 })).toEqual({
      ok: false,
      error: "单张图片不能超过 20MB",
    });
  });

  it.each([
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1.0 KB"],
    [1048575, "1024.0 KB"],
    [1048576, "1.00 MB"],
    [5 * 1048576 + 5243, "5.01 MB"],
  ])("%d bytes read as %s", (bytes, text) => {
    expect(byteSizeText(bytes)).toBe(text);
  });

  it("says so when the engine hands back PNG for WebP", () => {
    expect(checkEncodedType("image/webp", "image/png")).toEqual({
      ok: false,
      error: "当前环境无法导出 WebP 格式，请改选 JPEG 或 PNG",
    });
    expect(checkEncodedType("image/jpeg", "image/jpeg").ok).toBe(true);
  });
});

describe("compress, convert and crop", () => {
  it("crops 50% of 400 × 300 to a 150 × 150 JPEG of the centred square", () => {
    expect(compressPlan("crop", { ...DEFAULT_COMPRESS_SETTINGS, percent: 50 }, 400, 300)).toEqual({
      source: { x: 50, y: 0, width: 300, height: 300 },
      width: 150,
      height: 150,
      mime: "image/jpeg",
      quality: 0.7,
    });
  });

  it.each([
    ["compress", { quality: 0.45 }, "image/jpeg", 0.45],
    ["convert", { format: "image/png" }, "image/png", 0.7],
    ["convert", {}, "image/jpeg", 0.7],
  ] as const)("%s with %j encodes %s at %d, natural size", (mode, over, mime, quality) => {
    const plan = compressPlan(mode, { ...DEFAULT_COMPRESS_SETTINGS, ...over }, 40, 30);
    expect(plan).toMatchObject({ width: 40, height: 30, mime, quality, source: { x: 0, y: 0, width: 40, height: 30 } });
  });

  it("keeps at least one pixel and names the result in rounded KB", () => {
    expect(compressPlan("crop", { ...DEFAULT_COMPRESS_SETTINGS, percent: 20 }, 2, 1).width).toBe(1);
    expect(resultLinkText(1536)).toBe("下载结果 2 KB");
  });
});

/** Draws a raster through the canvas transform of each step, as the screen's canvas would. */
function paint(pixels: string[][], steps: DrawStep[]): string[][] {
  let current = pixels;
  for (const s of steps) {
    const next = Array.from({ length: s.height }, () => Array<string>(s.width).fill("?"));
    const cos = Math.round(Math.cos(s.rotate));
    const sin = Math.round(Math.sin(s.rotate));
    current.forEach((row, y) =>
      row.forEach((value, x) => {
        const [px, py] = [(x + 0.5) * s.scaleX, (y + 0.5) * s.scaleY];
        const dx = s.translateX + px * cos - py * sin;
        const dy = s.translateY + px * sin + py * cos;
        next[Math.floor(dy)][Math.floor(dx)] = value;
      }),
    );
    current = next;
  }
  return current;
}

describe("image-rotate", () => {
  const picture = [
    ["a", "b", "c"],
    ["d", "e", "f"],
  ];

  it.each<[RotateOp[], string[][]]>([
    [["rot90cw"], [["d", "a"], ["e", "b"], ["f", "c"]]],
    [["rot90ccw"], [["c", "f"], ["b", "e"], ["a", "d"]]],
    [["rot180"], [["f", "e", "d"], ["c", "b", "a"]]],
    [["flipH"], [["c", "b", "a"], ["f", "e", "d"]]],
    [["flipV"], [["d", "e", "f"], ["a", "b", "c"]]],
    [["rot90cw", "rot90cw", "flipH"], [["d", "e", "f"], ["a", "b", "c"]]],
    [["rot90cw", "rot90ccw"], picture],
  ])("%j draws the picture as %j", (ops, expected) => {
    expect(paint(picture, drawSteps(3, 2, ops))).toEqual(expected);
  });

  it("follows the quarter turns in the output size", () => {
    const ops: RotateOp[] = ["rot90cw", "rot90cw", "flipH"];
    expect(outputSizeText(rotatedSize(400, 300, ops))).toBe("输出 400×300");
    expect(outputSizeText(rotatedSize(400, 300, [...ops, "rot90ccw"]))).toBe("输出 300×400");
  });

  it.each([
    [5000, 4000, undefined],
    [5000, 4001, "图片约 20.0MP，超过 20MP，处理可能较慢"],
    [8000, 6000, "图片约 48.0MP，超过 20MP，处理可能较慢"],
  ])("warns for %d × %d: %s", (w, h, warning) => {
    expect(megapixelWarning(w, h)).toBe(warning);
  });
});

describe("image-watermark", () => {
  const measure = (font: string, text: string) => ({ width: text.length * parseInt(font), ascent: 0, descent: 0 });
  const plan = (over: Partial<WatermarkSettings>, W = 300, H = 200) =>
    watermarkPlan({ ...DEFAULT_WATERMARK, ...over }, W, H, measure);

  it("refuses blank text", () => {
    expect(plan({ text: "   " })).toEqual({ ok: false, error: "请输入水印文字" });
  });

  it.each([
    [1, 300, 8],
    [4, 300, 12],
    [0, 1000, 8],
    [0.1, 4000, 20],
    [Number.NaN, 1000, 40],
    [20, 1000, 200],
  ])("%d%% of %d pixels is a %d px font", (percent, width, size) => {
    expect(watermarkFontSize(percent, width)).toBe(size);
  });

  it.each([
    ["tl", [8, 8]],
    ["mc", [(300 - 60) / 2, (200 - 14.4) / 2]],
    ["br", [300 - 8 - 60, 200 - 8 - 14.4]],
  ] as const)("places %s at %j, text box 1.2 × font high when unmeasured", (position, point) => {
    const r = plan({ position, text: "Vanto" });
    expect(r.ok && r.points).toEqual([point]);
    expect(r.ok && r.font).toBe("12px sans-serif");
  });

  it("clamps a text wider than the picture to the margin", () => {
    const r = plan({ text: "x".repeat(100), position: "br" });
    expect(r.ok && r.points).toEqual([[8, 200 - 8 - 14.4]]);
  });

  it("tiles rows and columns from the margin, each step the box plus two font sizes", () => {
    const r = plan({ tile: true, text: "ab", fontPercent: 12, opacity: 150 }, 100, 60);
    // box 24 × 14.4, steps of 48 and 38.4: columns at 8 and 56, rows at 8 and 46.4 (clamped to 37.6)
    expect(r.ok && r.points).toEqual([
      [8, 8],
      [56, 8],
      [8, 37.6],
      [56, 37.6],
    ]);
    expect(r.ok && r.alpha).toBe(1);
  });
});

// --- EXIF -------------------------------------------------------------------------------

type Tag = { tag: number; type: 2 | 3 | 4 | 5; values: number[] | string };

/** A big-endian TIFF block of IFDs written by hand, so that the reader is checked on bytes it did not make. */
function tiff(ifds: Tag[][], links: { from: number; tag: number; to: number }[]): Uint8Array {
  const out: number[] = [0x4d, 0x4d, 0, 42, 0, 0, 0, 8];
  const u16 = (v: number) => [v >> 8, v & 255];
  const u32 = (v: number) => [...u16(v >>> 16), ...u16(v & 0xffff)];
  const withLinks = ifds.map((tags, i) => [
    ...tags,
    ...links.filter((l) => l.from === i).map((l) => ({ tag: l.tag, type: 4 as const, values: [0] })),
  ]);
  const sizes = withLinks.map((tags) => 2 + tags.length * 12 + 4);
  const starts: number[] = [];
  let at = 8;
  for (const s of sizes) {
    starts.push(at);
    at += s;
  }
  const extra: number[] = [];
  withLinks.forEach((tags, i) => {
    out.push(...u16(tags.length));
    for (const t of [...tags].sort((a, b) => a.tag - b.tag)) {
      const link = links.find((l) => l.from === i && l.tag === t.tag);
      const raw =
        t.type === 2
          ? [...`${t.values}\0`].map((c) => c.charCodeAt(0))
          : t.type === 3
            ? (t.values as number[]).flatMap(u16)
            : t.type === 4
              ? (t.values as number[]).flatMap(u32)
              : (t.values as number[]).flatMap((v) => [...u32(Math.round(v * 1000)), ...u32(1000)]);
      const count = t.type === 2 ? raw.length : t.type === 5 ? raw.length / 8 : (t.values as number[]).length;
      out.push(...u16(t.tag), ...u16(t.type), ...u32(count));
      if (link) out.push(...u32(starts[link.to]));
      else if (raw.length <= 4) out.push(...raw, ...Array(4 - raw.length).fill(0));
      else {
        out.push(...u32(at + extra.length));
        extra.push(...raw);
      }
    }
    out.push(0, 0, 0, 0);
  });
  return Uint8Array.from([...out, ...extra]);
}

function segment(marker: number, payload: Uint8Array): Uint8Array {
  const length = payload.length + 2;
  return concatBytes([Uint8Array.of(0xff, marker, length >> 8, length & 255), payload]);
}

const ascii = (s: string) => Uint8Array.from([...s].map((c) => c.charCodeAt(0)));

/** The fixture JPEG with EXIF (camera, exposure, GPS and orientation), XMP, ICC, a comment and APP13 added. */
function photo(orientation = 6): { bytes: Uint8Array; app0: Uint8Array; icc: Uint8Array; scan: Uint8Array } {
  const base = fixture("tiny-8x6.jpg"); // SOI, then the JFIF APP0 of 18 bytes
  const app0 = base.subarray(2, 20);
  const exif = tiff(
    [
      [
        { tag: 0x010f, type: 2, values: "Vantu Optics" },
        { tag: 0x0110, type: 2, values: "VX-1" },
        { tag: 0x0112, type: 3, values: [orientation] },
      ],
      [
        { tag: 0x829a, type: 5, values: [0.004] },
        { tag: 0x829d, type: 5, values: [2.8] },
        { tag: 0x8827, type: 3, values: [400] },
        { tag: 0x920a, type: 5, values: [35] },
        { tag: 0x9003, type: 2, values: "2024:01:15 10:20:30" },
      ],
      [
        { tag: 1, type: 2, values: "N" },
        { tag: 2, type: 5, values: [31, 12, 36] },
        { tag: 3, type: 2, values: "E" },
        { tag: 4, type: 5, values: [121, 28, 48] },
      ],
    ],
    [
      { from: 0, tag: 0x8769, to: 1 },
      { from: 0, tag: 0x8825, to: 2 },
    ],
  );
  const icc = segment(0xe2, concatBytes([ascii("ICC_PROFILE\0"), Uint8Array.of(1, 1, 9, 9, 9)]));
  const bytes = concatBytes([
    base.subarray(0, 20),
    segment(0xe1, concatBytes([ascii("Exif\0\0"), exif])),
    segment(0xe1, ascii("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>")),
    icc,
    segment(0xe2, ascii("MPF\0other")),
    segment(0xed, ascii("Photoshop 3.0\0")),
    segment(0xfe, ascii("a comment")),
    base.subarray(20),
  ]);
  return { bytes, app0, icc, scan: base.subarray(base.indexOf(0xda, 20) - 1) };
}

/** The markers of a JPEG up to the start of scan. */
function markers(bytes: Uint8Array): number[] {
  const out: number[] = [];
  for (let i = 2; i < bytes.length && bytes[i + 1] !== 0xda; ) {
    out.push(bytes[i + 1]);
    i += 2 + ((bytes[i + 2] << 8) | bytes[i + 3]);
  }
  return out;
}

describe("image-exif", () => {
  it("shows the camera, exposure and place rows in order", async () => {
    const r = await readExif(photo().bytes);
    if (!r.ok) throw new Error(r.error);
    const rows = exifRows(r.tags);
    expect(rows.map((row) => row.label)).toEqual(["相机品牌", "相机型号", "光圈", "快门", "ISO", "焦距", "拍摄时间", "GPS"]);
    expect(Object.fromEntries(rows.map((row) => [row.label, row.value]))).toMatchObject({
      相机品牌: "Vantu Optics",
      光圈: "f/2.8",
      快门: "1/250s",
      ISO: "400",
      焦距: "35mm",
      GPS: "31.210000, 121.480000",
    });
  });

  it.each([
    [{ ExposureTime: 2 }, "2s"],
    [{ ExposureTime: 0.3 }, "1/3s"],
    [{ ExposureTime: "bulb" }, "bulb"],
  ])("writes the shutter %j as %s", (tags, text) => {
    expect(exifRows(tags)).toEqual([{ label: "快门", value: text }]);
  });

  it("falls back through lens, aperture, ISO and time fields and skips empty values", () => {
    expect(exifRows({ Make: "", Lens: "L", LensMake: "M", ApertureValue: 4, ISOSpeedRatings: 100, DateTime: "d" })).toEqual([
      { label: "镜头", value: "L" },
      { label: "光圈", value: "4" },
      { label: "ISO", value: "100" },
      { label: "拍摄时间", value: "d" },
    ]);
    expect(exifRows({ latitude: 1 })).toEqual([]);
    expect(exifRows(undefined)).toEqual([]);
  });

  it("refuses a PNG named .jpg before reading", async () => {
    const png = fixture("icon-16.png");
    expect(await readExif(png)).toEqual({ ok: false, error: EXIF_NOT_JPEG });
  });

  it("keeps APP0, the ICC profile and the image data and drops APP1, APP13 and comments", async () => {
    const { bytes, app0, icc, scan } = photo(1);
    const r = stripExif(bytes);
    if (!r.ok) throw new Error(r.error);
    expect(markers(r.bytes)).toEqual([0xe0, 0xe2, ...markers(fixture("tiny-8x6.jpg")).slice(1)]);
    expect(r.bytes.subarray(2, 20)).toEqual(app0);
    expect(r.bytes.subarray(20, 20 + icc.length)).toEqual(icc);
    expect(r.bytes.subarray(r.bytes.length - scan.length)).toEqual(scan);
    const after = await readExif(r.bytes);
    expect(after.ok && after.tags).toBeUndefined();
    expect(identify(r.bytes, ".jpg", "%w×%h")).toBe("8×6");
  });

  it("keeps a turned picture upright with nothing but its orientation", async () => {
    const r = stripExif(photo(6).bytes);
    if (!r.ok) throw new Error(r.error);
    const after = await readExif(r.bytes);
    expect(after.ok && after.tags).toEqual({ Orientation: "Rotate 90 CW" });
    expect(markers(r.bytes).slice(0, 3)).toEqual([0xe0, 0xe1, 0xe2]);
    expect(identify(r.bytes, ".jpg", "%[EXIF:Orientation] %[EXIF:GPSLatitude]")).toBe("6 ");
  });

  it.each([
    ["a length below 2", Uint8Array.of(0xff, 0xd8, 0xff, 0xe1, 0x00, 0x01), "JPEG 段长度异常"],
    ["a segment past the end", Uint8Array.of(0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 1, 2), "JPEG 数据不完整"],
  ])("fails on %s", (_, bytes, error) => {
    expect(stripExif(bytes)).toEqual({ ok: false, error });
  });

  it("copies fill bytes, restart markers and whatever follows the end as the rewrite says", () => {
    const bytes = Uint8Array.of(0xff, 0xd8, 0xff, 0xff, 0xff, 0xd0, 0xff, 0xfe, 0x00, 0x03, 0x41, 0xff, 0xd9, 7, 7);
    const r = stripExif(bytes);
    expect(r.ok && [...r.bytes]).toEqual([0xff, 0xd8, 0xff, 0xd0, 0xff, 0xd9]);
    const stray = stripExif(Uint8Array.of(0xff, 0xd8, 0x12, 0x34));
    expect(stray.ok && [...stray.bytes]).toEqual([0xff, 0xd8, 0x12, 0x34]);
  });

  describe("checked with exiftool", () => {
    /** A minimal ICC profile: the 128-byte header and one copyright tag. */
    function iccProfile(): Uint8Array {
      const icc = new Uint8Array(154);
      const view = new DataView(icc.buffer);
      view.setUint32(0, icc.length);
      icc.set(ascii("mntr"), 12);
      icc.set(ascii("RGB XYZ "), 16);
      icc.set(ascii("acsp"), 36);
      view.setUint32(128, 1);
      icc.set(ascii("cprt"), 132);
      view.setUint32(136, 144);
      view.setUint32(140, 10);
      icc.set(ascii("text\0\0\0\0ab"), 144);
      return icc;
    }

    /** exiftool's reading of a file, grouped by where each tag was found, values as numbers. */
    function exiftool(dir: string, bytes: Uint8Array): Record<string, unknown> {
      const file = join(dir, "read.jpg");
      writeFileSync(file, bytes);
      return JSON.parse(execFileSync("exiftool", ["-j", "-G1", "-n", "-a", file], { encoding: "utf8" }))[0];
    }

    /** The fixture with camera, GPS, time, XMP, IPTC, a comment and a colour profile written by exiftool. */
    function writtenByExiftool(dir: string, orientation: number): Uint8Array {
      const file = join(dir, "photo.jpg");
      writeFileSync(file, fixture("tiny-8x6.jpg"));
      writeFileSync(join(dir, "profile.icc"), iccProfile());
      execFileSync("exiftool", [
        "-q",
        "-overwrite_original",
        "-Make=Vantu Optics",
        "-Model=VX-1",
        `-Orientation#=${orientation}`,
        "-DateTimeOriginal=2024:01:15 10:20:30",
        "-GPSLatitude=31.21",
        "-GPSLatitudeRef=N",
        "-GPSLongitude=121.48",
        "-GPSLongitudeRef=E",
        "-XMP-dc:Creator=Somebody",
        "-IPTC:Keywords=private",
        "-Comment=a comment",
        `-ICC_Profile<=${join(dir, "profile.icc")}`,
        file,
      ]);
      return new Uint8Array(readFileSync(file));
    }

    const groups = (tags: Record<string, unknown>) => [...new Set(Object.keys(tags).map((k) => k.split(":")[0]))].sort();

    // Three launches of exiftool (a Perl program) per case: seconds each on a machine with every
    // core busy, so the hang guard is sized for that.
    it.each([
      [6, { "IFD0:Orientation": 6 }],
      [1, {}],
    ])("keeps the colour profile, and the orientation only when it turns the picture (%d)", { timeout: 120_000 }, (orientation, kept) => {
      const dir = mkdtempSync(join(tmpdir(), "vantu-exif-"));
      try {
        const original = writtenByExiftool(dir, orientation);
        const before = exiftool(dir, original);
        expect([before["IFD0:Make"], before["GPS:GPSLatitudeRef"], before["File:Comment"]]).toEqual(["Vantu Optics", "N", "a comment"]);
        expect(groups(before)).toEqual(expect.arrayContaining(["ExifIFD", "GPS", "ICC-header", "IPTC", "XMP-dc"]));

        const r = stripExif(original);
        if (!r.ok) throw new Error(r.error);
        const after = exiftool(dir, r.bytes);
        const metadata = Object.fromEntries(
          Object.entries(after).filter(([k]) => /^(IFD\d|ExifIFD|GPS|XMP|IPTC|Photoshop|File:Comment)/.test(k)),
        );
        expect(metadata).toEqual(kept);
        expect(after["ICC_Profile:ProfileCopyright"]).toBe("ab");
        expect([after["File:ImageWidth"], after["File:ImageHeight"], after["ExifTool:Warning"]]).toEqual([8, 6, undefined]);
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
    });
  });

  it.each([
    ["IMG_1.JPG", "IMG_1-no-exif.jpg"],
    ["a.b.jpeg", "a.b-no-exif.jpg"],
    ["noext", "noext-no-exif.jpg"],
    [".jpg", "photo-no-exif.jpg"],
  ])("names %s as %s", (name, out) => {
    expect(strippedFileName(name)).toBe(out);
  });
});

describe("image-base64", () => {
  it.each([
    ["data:image/png,abcd", "仅支持 base64 形式的 DataURL"],
    ["abc", "Base64 内容无效"],
    ["   ", "请粘贴 Base64 或 DataURL"],
    ["AB=C", "Base64 内容无效"],
    ["A===", "Base64 内容无效"],
    ["data:image/png;base64,", "Base64 内容无效"],
    ["x".repeat(5242881), "文本超过 5MB，请缩小后再试"],
  ])("%# fails with %s", (text, error) => {
    expect(parseBase64Input(text)).toEqual({ ok: false, error });
  });

  it.each([
    ["iVBO\nRw0K GgA=", "image/png", "iVBORw0KGgA="],
    ["DATA:image/jpeg;BASE64,/9j/\r\n4AAQ", "image/jpeg", "/9j/4AAQ"],
    ["data:;base64,AAAA", "application/octet-stream", "AAAA"],
    ["data: image/webp ;base64,AA==", "image/webp", "AA=="],
  ])("%j reads as %s", (text, mime, base64) => {
    expect(parseBase64Input(text)).toEqual({ ok: true, mime, base64 });
  });

  it("decodes to the picture's bytes", () => {
    const png = fixture("icon-16.png");
    const r = decodeBase64Input(`data:image/png;base64,${Buffer.from(png).toString("base64")}`);
    expect(r.ok && r.bytes).toEqual(png);
  });

  it("splits a read data URL and names downloads by type", () => {
    expect(encodedForms("data:image/gif;base64,R0lG", "image/gif")).toEqual({ raw: "R0lG", dataUrl: "data:image/gif;base64,R0lG" });
    expect(encodedForms("R0lG", "image/gif").dataUrl).toBe("data:image/gif;base64,R0lG");
    expect(["image/jpeg", "image/webp", "image/gif"].map(base64DownloadName)).toEqual([
      "from-base64.jpg",
      "from-base64.webp",
      "from-base64.png",
    ]);
  });
});

describe("image-size", () => {
  /** An encoder whose output grows with quality like a real one: a data URL of that many bytes. */
  function encoder(bytesAt: (q: number) => number, type = "image/jpeg") {
    const calls: number[] = [];
    const encode = (q: number) => {
      calls.push(q);
      return `data:${type};base64,${"A".repeat(Math.ceil((bytesAt(q) * 4) / 3))}`;
    };
    return { calls, encode };
  }
  const linear = (q: number) => Math.round(2000 + q * 400_000);

  it("bisects towards the target and stops when within 10%", async () => {
    const { calls, encode } = encoder(linear);
    const r = await searchQuality(targetBytes(100), "image/jpeg", encode);
    if (!r.ok) throw new Error(r.error);
    expect(Math.abs(r.size - 102400) / 102400).toBeLessThanOrEqual(0.1);
    expect(calls[0]).toBe(0.05);
    expect(calls[1]).toBe(0.5);
  });

  it("gives the closest of at most 13 encodings when the target cannot be reached", async () => {
    const { calls, encode } = encoder(linear);
    const kb = 5;
    expect(targetWarning(kb)).toBe("目标小于 10KB，可能无法达到，建议提高目标体积");
    const r = await searchQuality(targetBytes(kb), "image/jpeg", encode);
    expect(calls.length).toBe(13);
    expect(r).toEqual({ ok: true, quality: 0.05, size: linear(0.05) });
  });

  it("prefers the candidate under the target when two are equally far", async () => {
    const sizes = new Map([
      [0.05, 500],
      [0.5, 1500],
      [0.275, 500],
    ]);
    const { encode } = encoder((q) => sizes.get(q) ?? 1500);
    const r = await searchQuality(1000, "image/jpeg", encode);
    expect(r.ok && r.quality).toBe(0.05);
  });

  it("refuses PNG bytes handed back for WebP", async () => {
    const { calls, encode } = encoder(linear, "image/png");
    expect(await searchQuality(1000, "image/webp", encode)).toEqual({
      ok: false,
      error: "当前环境无法导出 WebP 格式，请改选 JPEG 或 PNG",
    });
    expect(calls.length).toBe(1);
  });

  it.each([
    [4000, 3000, 1000, { width: 1000, height: 750 }],
    [4000, 3000, undefined, { width: 4000, height: 3000 }],
    [300, 4000, 5000, { width: 300, height: 4000 }],
    [3000, 1, 1000, { width: 1000, height: 1 }],
    [800.4, 600.6, 0, { width: 800, height: 601 }],
  ])("draws %d × %d with maximum side %s at %j", (w, h, max, size) => {
    expect(sizeOutput(w, h, max)).toEqual(size);
  });

  it("estimates bytes from the Base64 length and rounds the target", () => {
    expect(dataUrlBytes("data:image/jpeg;base64,AAAAAAAA")).toBe(6);
    expect([targetBytes(200), targetBytes(-3), targetBytes(0.0005)]).toEqual([204800, 0, 1]);
    expect(targetWarning(10)).toBeUndefined();
    expect(targetWarning(Number.NaN)).toBeDefined();
  });
});
