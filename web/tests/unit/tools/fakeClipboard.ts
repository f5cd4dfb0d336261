// A clipboard the tests answer by hand: each read waits until the test settles it.

type Read = { resolve: (text: string) => void; reject: (error: unknown) => void };

export type FakeClipboard = {
  reads: Read[];
  written: string[];
  /** Makes writes fail from now on. */
  failWrites(): void;
};

export function installFakeClipboard(): FakeClipboard {
  const reads: Read[] = [];
  const written: string[] = [];
  let writesFail = false;
  Object.defineProperty(navigator, "clipboard", {
    configurable: true,
    value: {
      readText: () => new Promise<string>((resolve, reject) => reads.push({ resolve, reject })),
      writeText: (text: string) => {
        if (writesFail) return Promise.reject(new DOMException("denied", "NotAllowedError"));
        written.push(text);
        return Promise.resolve();
      },
    },
  });
  return {
    reads,
    written,
    failWrites: () => {
      writesFail = true;
    },
  };
}

export function removeFakeClipboard(): void {
  Object.defineProperty(navigator, "clipboard", { configurable: true, value: undefined });
}
