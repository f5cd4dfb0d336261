// A picture engine for the picture tools' screens under jsdom, which can neither decode pictures
// nor draw: a file's name says its size ("400x300.png"; a name without one cannot be decoded),
// canvases record nothing and encode to blobs whose size grows with area and quality, and the
// engine writes only the types it is told to (as WebKit cannot write WebP).
import { act, fireEvent } from "@testing-library/react";
import type * as CanvasModule from "@/tools/image/canvas";

export type FakeEngine = {
  /** The types the canvas can write; any other comes back as PNG. */
  writes: Set<string>;
  /** Addresses of pictures released so far. */
  released: string[];
  /** When set, encoding gives no blob at all. */
  noBlobs?: boolean;
};

/** The engine of the current test; `resetEngine` before each test gives a fresh one. */
export const engine: FakeEngine = { writes: new Set(), released: [] };

export function resetEngine(): void {
  engine.writes = new Set(["image/png", "image/jpeg", "image/webp"]);
  engine.released = [];
  engine.noBlobs = false;
}

const encodedSize = (width: number, height: number, quality = 0.92) => Math.round(width * height * quality) + 100;

function fakeCanvas(width: number, height: number): HTMLCanvasElement {
  const written = (type?: string) => (type && engine.writes.has(type) ? type : "image/png");
  return {
    width,
    height,
    toBlob(done: (blob: Blob | null) => void, type?: string, quality?: number) {
      if (engine.noBlobs) return done(null);
      done(new Blob([new Uint8Array(encodedSize(width, height, quality))], { type: written(type) }));
    },
    toDataURL(type?: string, quality?: number) {
      return `data:${written(type)};base64,${"A".repeat(Math.ceil(encodedSize(width, height, quality) / 3) * 4)}`;
    },
  } as unknown as HTMLCanvasElement;
}

/** A 2D context that accepts every call; text measures half the font size per character. */
function fakeContext(): CanvasRenderingContext2D {
  const state: Record<string | symbol, unknown> = { font: "10px sans-serif" };
  const measureText = (text: string) => {
    const size = Number(/(\d+)px/.exec(String(state.font))?.[1] ?? 10);
    return { width: (text.length * size) / 2, actualBoundingBoxAscent: 0, actualBoundingBoxDescent: size };
  };
  return new Proxy(state, {
    get: (target, key) => (key === "measureText" ? measureText : key in target ? target[key] : () => {}),
    set: (target, key, value) => {
      target[key] = value;
      return true;
    },
  }) as unknown as CanvasRenderingContext2D;
}

let pictures = 0;

/**
 * The canvas module with the engine above in place of the browser's, for
 * `vi.mock("@/tools/image/canvas", async (original) => (await import("../fakePictures")).fakeCanvasModule(await original()))`.
 */
export function fakeCanvasModule(real: typeof CanvasModule): typeof CanvasModule {
  return {
    ...real,
    loadPicture: async (file: Blob) => {
      const size = /(\d+)x(\d+)/.exec((file as File).name ?? "");
      if (!size) throw new Error("图片无法读取");
      return { image: {} as HTMLImageElement, width: Number(size[1]), height: Number(size[2]), url: `blob:picture/${++pictures}` };
    },
    releasePicture: (picture) => {
      if (picture) engine.released.push(picture.url);
    },
    newCanvas: (width: number, height: number) => ({
      canvas: fakeCanvas(Math.max(1, Math.round(width)), Math.max(1, Math.round(height))),
      context: fakeContext(),
    }),
  };
}

/** A file of the given name, type and (claimed) size. */
export function pictureFile(name: string, type = "image/png", size?: number): File {
  const file = new File([new Uint8Array(16)], name, { type });
  if (size !== undefined) Object.defineProperty(file, "size", { value: size });
  return file;
}

export type Saved = { name: string; blob: Blob };

/**
 * Object addresses and downloads under jsdom for every test of the block: addresses are numbered,
 * every click on a download link records the file name and the blob behind its address, and each
 * test starts with a fresh engine. Answers the list of what was saved.
 */
export function usePictureEngine(): Saved[] {
  const saved: Saved[] = [];
  beforeEach(() => {
    resetEngine();
    saved.length = 0;
    const blobs = new Map<string, Blob>();
    let n = 0;
    URL.createObjectURL = vi.fn((blob: Blob) => {
      const url = `blob:test/${++n}`;
      blobs.set(url, blob);
      return url;
    });
    URL.revokeObjectURL = vi.fn((url: string) => void blobs.delete(url));
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      const blob = blobs.get(this.getAttribute("href") ?? "");
      if (blob) saved.push({ name: this.download, blob });
    });
  });
  afterEach(() => vi.restoreAllMocks());
  return saved;
}

/** Chooses files through the tool's n-th file input (a drop zone's, a picker button's or a plain one). */
export async function chooseFiles(files: File | File[], n = 0): Promise<void> {
  const input = document.querySelectorAll<HTMLInputElement>('input[type="file"]')[n];
  await act(async () => {
    fireEvent.change(input, { target: { files: [files].flat() } });
  });
}
